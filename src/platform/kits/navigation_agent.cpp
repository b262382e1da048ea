/*
 * Registers the component; its behaviour is inline in the header.
 */
#include "platform/kits/navigation_agent.h"

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::NavigationAgent, "NavigationAgent")
