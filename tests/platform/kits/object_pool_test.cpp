// The object pool: copies of a template at a pose, reused once idle.
#include "platform/kits/object_pool.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"

namespace sniper::kits {
namespace {

// Loads a pool with two inactive templates, Bullet at index 0 and Arrow at index 1, and checks
// which object spawn() hands out. A copy counts as idle once it is switched off, and then the next
// spawn of that template returns the same object, moved and switched on again. The tests compare
// pointers to tell a reused copy from a new one.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    const char* scene = R"(objects:
  - name: Pool
    components: [{ type: ObjectPool, templates: [/Pool/Bullet, /Pool/Arrow] }]
    children:
      - name: Bullet
        active: false
        children: [{ name: Tip, position: [0, 0, 1] }]
      - { name: Arrow, active: false }
)";
    for (auto& root : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "pool.yaml")) rt_.addRoot(std::move(root));
    rt_.step();
  }
  ObjectPool& pool() { return *rt_.findByPath("/Pool")->getComponent<ObjectPool>(); }

  engine::Runtime rt_;
};

TEST_F(PoolTest, SpawnsAnActiveCopyOfTheIndexedTemplateAtThePose) {
  const engine::Quat turned = engine::quatFromEuler({0, 90, 0});
  engine::GameObject* copy = pool().spawn(0, {1, 2, 3}, turned);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Bullet");
  // Copies keep the template's name, so the pointer is what tells them apart.
  EXPECT_NE(copy, rt_.findByPath("/Pool/Bullet"));
  EXPECT_TRUE(copy->activeInHierarchy());
  // The template lives under Pool, but its copy is a root object.
  EXPECT_EQ(copy->parent(), nullptr);
  // Tip is one unit along z from the bullet. A yaw of 90 degrees turns that into one unit along x,
  // so {1, 2, 3} becomes {2, 2, 3}. Checking the child proves the rotation as well as the
  // position.
  EXPECT_NEAR(engine::distance(copy->find("Tip")->transform().position(), {2, 2, 3}), 0, 1e-5);
  EXPECT_EQ(pool().spawn(1, {}, {})->name(), "Arrow");
}

TEST_F(PoolTest, AnIdleCopyIsReusedAndABusyOneIsNot) {
  engine::GameObject* first = pool().spawn(0, {}, {});
  engine::GameObject* second = pool().spawn(0, {}, {});
  EXPECT_NE(first, second);
  first->setActive(false);
  EXPECT_EQ(pool().spawn(0, {5, 0, 0}, {}), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FLOAT_EQ(first->transform().position().x, 5);
}

TEST_F(PoolTest, DestroyedCopiesAreForgotten) {
  engine::GameObject* first = pool().spawn(0, {}, {});
  rt_.destroy(*first);
  // The frame carries out the destruction, after which the pool must not hand that object out.
  // first may dangle from here on, so it is not compared with next.
  rt_.step();
  engine::GameObject* next = pool().spawn(0, {}, {});
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->activeSelf());
}

TEST_F(PoolTest, AnIndexWithoutATemplateIsLoggedAndSpawnsNothing) {
  // Two templates make 0 and 1 the valid indices, so 2 is the first one past the end.
  EXPECT_EQ(pool().spawn(2, {}, {}), nullptr);
  EXPECT_EQ(pool().spawn(-1, {}, {}), nullptr);
  EXPECT_TRUE(rt_.log().contains("/Pool: ObjectPool has no template at index 2"));
  EXPECT_EQ(pool().templateAt(1), rt_.findByPath("/Pool/Arrow"));
}

}  // namespace
}  // namespace sniper::kits
