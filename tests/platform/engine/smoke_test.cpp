/*
 * Checks that the engine builds and that a new object starts active.
 */
#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"

using namespace sniper::engine;

TEST(Smoke, Builds) {
  Runtime rt;
  GameObject& o = rt.createObject("A");
  EXPECT_TRUE(o.activeInHierarchy());
}
