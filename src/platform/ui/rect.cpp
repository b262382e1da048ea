/*
 * Registers the component that holds an element's size as "Rect".
 */
#include "platform/ui/rect.h"

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::Rect, "Rect")
