#pragma once
// Shared helpers of the engine's tests: scenes from YAML text, a content folder on disk, and
// TestProbe, a component that writes every callback it receives to its runtime's trail.
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "support/temp_dir.h"

namespace sniper::testing {

// What the test components of one runtime did, in order ("A.start", "B.update").
struct Trail {
  explicit Trail(engine::Runtime&) {}
  std::vector<std::string> events;
};
inline std::vector<std::string>& trail(engine::Runtime& rt) { return rt.service<Trail>().events; }

// The trail without per-frame and per-step entries, which drown the rest.
inline std::vector<std::string> lifecycle(engine::Runtime& rt) {
  std::vector<std::string> out;
  for (const std::string& e : trail(rt))
    if (!e.ends_with(".update") && !e.ends_with(".fixed")) out.push_back(e);
  return out;
}

inline size_t countOf(engine::Runtime& rt, std::string_view event) {
  const auto& events = trail(rt);
  return static_cast<size_t>(std::count(events.begin(), events.end(), event));
}

// Records each callback as "<Label>.<callback>".
class TestProbe : public engine::Component {
 public:
  TestProbe() = default;
  explicit TestProbe(std::string label) : Label(std::move(label)) {}

  std::string Label;

  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onStart() override { note("start"); }
  void onUpdate() override { note("update"); }
  void onFixedUpdate() override { note("fixed"); }
  void onDestroy() override { note("destroy"); }

  void note(std::string_view what) { trail(runtime()).push_back(Label + "." + std::string(what)); }
  static void bind(engine::TypeBuilder<TestProbe>& t);
};

// An object at the scene root carrying a probe labelled with the object's name.
inline TestProbe& probeObject(engine::Runtime& rt, const std::string& name,
                              engine::GameObject* parent = nullptr) {
  engine::GameObject& o = rt.createObject(name, parent);
  return o.addComponent<TestProbe>(name);
}

// Builds a scene from YAML text and makes its roots live. Throws LoadError on a bad text.
inline std::vector<engine::GameObject*> addScene(engine::Runtime& rt, const std::string& yaml,
                                                 const std::string& file = "test.yaml") {
  std::vector<engine::GameObject*> out;
  for (auto& root : engine::SceneLoader(rt).buildFrom(YAML::Load(yaml), file)) {
    out.push_back(root.get());
    rt.addRoot(std::move(root));
  }
  return out;
}

inline void writeFile(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A scratch content folder: build.yaml naming `scenes`, plus scene and template files.
class ContentFolder {
 public:
  explicit ContentFolder(const std::vector<std::string>& scenes) {
    std::string list;
    for (const std::string& s : scenes) list += (list.empty() ? "" : ", ") + s;
    writeFile(dir_.path() / "build.yaml", "scenes: [" + list + "]\n");
  }
  std::filesystem::path scene(const std::string& name, std::string_view yaml) const {
    const auto file = dir_.path() / "scenes" / (name + ".yaml");
    writeFile(file, yaml);
    return file;
  }
  void templateFile(const std::string& name, std::string_view yaml) const {
    writeFile(dir_.path() / "templates" / (name + ".yaml"), yaml);
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

}  // namespace sniper::testing
