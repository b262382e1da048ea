/*
 * Registers the component that holds a displayed string as "Text".
 */
#include "platform/ui/text.h"

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::Text, "Text")
