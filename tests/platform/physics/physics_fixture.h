#pragma once
// The physics tests' shared pieces: a runtime stepping physics once a frame, object and
// collider makers, a component that writes down the contacts it hears of, and the log's errors.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace sniper::physics::testing {

using engine::GameObject;
using engine::Vec3;

// Writes the contacts its object hears of: "enter Zone", "stay Zone", "exit Zone", "hit Ground".
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> hits;
  std::vector<Collider*> others;

  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerStay(Collider& other) override { note("stay", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }
  void onCollisionEnter(const Collision& c) override {
    hits.push_back(c);
    note("hit", *c.collider);
  }
  size_t count(const std::string& event) const {
    return static_cast<size_t>(std::count(events.begin(), events.end(), event));
  }

 private:
  void note(const std::string& what, Collider& other) {
    events.push_back(what + " " + other.gameObject().name());
    others.push_back(&other);
  }
};

// Every error line of the runtime's log, one per line.
inline std::string errors(engine::Runtime& rt) {
  std::string out;
  for (const engine::LogLine& line : rt.log().lines())
    if (line.level == engine::LogLevel::Error) out += line.text + "\n";
  return out;
}

class PhysicsTest : public ::testing::Test {
 protected:
  // One physics step per frame, so a frame count is a step count.
  engine::Runtime rt{{.frameTime = engine::Time::kFixedStep}};
  PhysicsWorld& world = rt.service<PhysicsWorld>();

  GameObject& object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent);
    o.transform().setPosition(position);
    return o;
  }
  BoxCollider& box(GameObject& o, Vec3 size) {
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    return c;
  }
  SphereCollider& ball(GameObject& o, float radius) {
    auto& c = o.addComponent<SphereCollider>();
    c.radius = radius;
    return c;
  }
  // A 20 x 1 x 20 static slab whose top is at y = 0.
  BoxCollider& ground() { return box(object("Ground", {0, -0.5f, 0}), {20, 1, 20}); }
  Rigidbody& body(GameObject& o, bool gravity = true) {
    auto& b = o.addComponent<Rigidbody>();
    b.useGravity = gravity;
    return b;
  }
  void steps(int n) { rt.runFrames(n); }
  std::vector<GameObject*> scene(const std::string& yaml) {
    std::vector<GameObject*> out;
    for (auto& root : engine::SceneLoader(rt).buildFrom(YAML::Load(yaml), "test.yaml")) {
      out.push_back(root.get());
      rt.addRoot(std::move(root));
    }
    return out;
  }
};


}  // namespace sniper::physics::testing
