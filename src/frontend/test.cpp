/*
 * Loads scenes by position in the build list, so reordering that list changes what the shortcuts
 * open.
 */
#include "frontend/test.h"

#include "platform/engine/runtime.h"

namespace sniper {

void test::Scene() { runtime().loadScene(0); }
void test::Scene1() { runtime().loadScene(1); }

void test::bind(engine::TypeBuilder<test>& t) { using Self = test; t.op(SNIPER_M(Scene)).op(SNIPER_M(Scene1)); }

SNIPER_REGISTER_COMPONENT(test)

}  // namespace sniper
