/*
 * Registers the animation player as the component "Animation"; its behaviour is inline.
 */
#include "platform/media/animation.h"

SNIPER_REGISTER_COMPONENT_AS(sniper::media::Animation, "Animation")
