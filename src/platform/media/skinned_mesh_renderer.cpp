/*
 * Registers the skinned renderer under its own name, "SkinnedMeshRenderer", apart from the plain
 * one.
 */
#include "platform/media/skinned_mesh_renderer.h"

SNIPER_REGISTER_COMPONENT_AS(sniper::media::SkinnedMeshRenderer, "SkinnedMeshRenderer")
