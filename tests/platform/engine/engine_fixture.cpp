/*
 * Registers TestProbe as a component, with Label as its bound field.
 */
#include "platform/engine/engine_fixture.h"

namespace sniper::testing {

void TestProbe::bind(engine::TypeBuilder<TestProbe>& t) { t.field("Label", &TestProbe::Label); }

SNIPER_REGISTER_COMPONENT(TestProbe)

}  // namespace sniper::testing
