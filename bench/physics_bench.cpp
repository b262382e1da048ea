// Cost of the physics world: one step with bodies resting on the ground, and ray casts among
// static colliders (each query first catches up with the scene). Targets: a step with 200
// bodies under 2 ms; a ray cast among 1000 static colliders under 50 us.
#include <benchmark/benchmark.h>

#include "platform/engine/runtime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using sniper::engine::GameObject;
using sniper::engine::Runtime;
using sniper::physics::BoxCollider;
using sniper::physics::PhysicsWorld;
using sniper::physics::Rigidbody;

GameObject& crate(Runtime& rt, float x, float y, float z) {
  GameObject& o = rt.createObject("Crate");
  o.transform().setPosition({x, y, z});
  o.addComponent<BoxCollider>();
  return o;
}

void BM_StepWithBodies(benchmark::State& state) {
  Runtime rt({.frameTime = sniper::engine::Time::kFixedStep});
  GameObject& ground = rt.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().size = {100, 1, 100};
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>(i % 20) * 2 - 20;
    const float z = static_cast<float>(i / 20) * 2 - 20;
    crate(rt, x, 0.5f, z).addComponent<Rigidbody>();
  }
  rt.runFrames(10);
  for (auto _ : state) rt.step();
}
BENCHMARK(BM_StepWithBodies)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_RaycastAmongStaticColliders(benchmark::State& state) {
  Runtime rt;
  PhysicsWorld& world = rt.service<PhysicsWorld>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) crate(rt, static_cast<float>(i % 32) * 3, 0, static_cast<float>(i / 32) * 3);
  world.sync();
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.raycast({x, 10, 5}, {0, -1, 0}, 100));
    x = x > 90 ? 0 : x + 0.7f;
  }
}
BENCHMARK(BM_RaycastAmongStaticColliders)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
