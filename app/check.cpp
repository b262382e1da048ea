#include "check.h"

#include <algorithm>
#include <ostream>
#include <set>

#include "platform/engine/content.h"
#include "platform/engine/load_context.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"

namespace sniper::app {

namespace {

// Collects messages once each: a template broken in one place is refused by every scene that
// copies it.
class Findings {
 public:
  void add(const std::string& message) {
    if (seen_.insert(message).second) list_.push_back(message);
  }
  std::vector<std::string> take() { return std::move(list_); }

 private:
  std::set<std::string> seen_;
  std::vector<std::string> list_;
};

// A runtime of its own for each file, so that what one file leaves behind (a template built
// halfway) cannot hide or cause another file's mistake. Nothing goes live, so nothing is
// stored: the data folder is never opened.
engine::RuntimeConfig configFor(const std::filesystem::path& contentDir) {
  return {.contentDir = contentDir, .echo = engine::LogLevel::Error};
}

// Template names by file, read as the loader reads them: one object, or `objects:` with
// several, each named by its `name`.
std::vector<std::pair<std::filesystem::path, std::string>> templateNames(const std::filesystem::path& dir,
                                                                          Findings& findings) {
  std::vector<std::pair<std::filesystem::path, std::string>> names;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return names;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".yaml") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    try {
      const YAML::Node doc = engine::readYamlFile(file);
      const YAML::Node list = doc.IsMap() && doc["objects"] ? doc["objects"] : YAML::Node();
      auto add = [&](const YAML::Node& obj) {
        if (obj.IsMap() && obj["name"] && obj["name"].IsScalar()) names.emplace_back(file, obj["name"].Scalar());
        else findings.add(file.string() + ":" + std::to_string(obj.Mark().line + 1) + ": a template needs a name");
      };
      if (list.IsSequence())
        for (const auto& obj : list) add(obj);
      else
        add(doc.IsMap() && doc["object"] ? doc["object"] : doc);
    } catch (const std::exception& e) {
      findings.add(e.what());
    }
  }
  return names;
}

}  // namespace

std::vector<std::string> checkContent(const std::filesystem::path& contentDir) {
  Findings findings;
  std::vector<std::string> scenes;
  try {
    engine::Runtime rt(configFor(contentDir));
    scenes = rt.content().buildList();
  } catch (const std::exception& e) {
    // No build list or no asset manifest: nothing else can be read against them.
    findings.add(e.what());
    return findings.take();
  }
  for (const std::string& scene : scenes) {
    try {
      engine::Runtime rt(configFor(contentDir));
      engine::SceneLoader(rt).build(scene);
    } catch (const std::exception& e) {
      findings.add(e.what());
    }
  }
  for (const auto& [file, name] : templateNames(contentDir / "templates", findings)) {
    try {
      engine::Runtime rt(configFor(contentDir));
      YAML::Node doc;
      doc["objects"].push_back(YAML::Node());
      doc["objects"][0]["template"] = name;
      engine::SceneLoader(rt).buildFrom(doc, file.string());
    } catch (const std::exception& e) {
      findings.add(e.what());
    }
  }
  return findings.take();
}

int checkCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> mistakes = checkContent(contentDir);
  for (const std::string& m : mistakes) err << m << "\n";
  if (mistakes.empty()) {
    out << contentDir.string() << ": every scene and template loads\n";
    return 0;
  }
  out << contentDir.string() << ": " << mistakes.size() << (mistakes.size() == 1 ? " mistake\n" : " mistakes\n");
  return 1;
}

}  // namespace sniper::app
