#include "frontend/test.h"

#include "platform/engine/runtime.h"

namespace sniper {

void test::Scene() { runtime().loadScene(0); }
void test::Scene1() { runtime().loadScene(1); }

void test::bind(engine::TypeBuilder<test>& t) { t.op("Scene", &test::Scene).op("Scene1", &test::Scene1); }

SNIPER_REGISTER_COMPONENT(test)

}  // namespace sniper
