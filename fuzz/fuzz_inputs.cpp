/*
 * Hands one arbitrary byte string at a time to the game's readers. Scenes and template folders are
 * built in an engine runtime that plays three frames, scripts go through the script runner, and ad
 * configurations and pictures pass straight to their own entry functions. Inputs that must exist
 * as files are written below one scratch folder per process, which later inputs reuse, so each
 * writer replaces what the previous input left there.
 */
#include "fuzz_inputs.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/config_fuzz_entry.h"
#include "platform/engine/runtime.h"
#include "platform/net/picture.h"
#include "platform/engine/scene_loader.h"
#include "script_runner.h"

namespace sniper::fuzz {

namespace {

namespace fs = std::filesystem;

const fs::path kSource = SNIPER_SOURCE_DIR;
constexpr int kFrames = 3;

// A scratch folder of this process, made once.
const fs::path& scratch() {
  // The lambda runs on the first call only; the process id in the name keeps fuzzers running side
  // by side out of each other's files.
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("sniper-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds `doc` in `rt`, puts it live and plays a few frames; a refusal ends it quietly.
void buildAndPlay(engine::Runtime& rt, const YAML::Node& doc) {
  try {
    // The range expression is evaluated once, before the first addRoot, so a document that makes
    // buildFrom throw adds no root.
    for (auto& root : engine::SceneLoader(rt).buildFrom(doc, "fuzz.yaml")) rt.addRoot(std::move(root));
  } catch (const std::exception&) {
    return;
  }
  // Outside the try on purpose: an exception that escapes while playing is not counted as a
  // refusal and reaches the caller.
  rt.runFrames(kFrames);
}

YAML::Node parse(std::string_view bytes) {
  try {
    return YAML::Load(std::string(bytes));
  } catch (const YAML::Exception&) {
    return {};
  }
}

// Plays without a data folder, and with the log kept quiet.
engine::RuntimeConfig quietConfig(const fs::path& content) {
  return {.contentDir = content, .dataDir = scratch() / "data", .saveProgress = false, .echo = engine::LogLevel::Error,
          .settings = {}};
}

}  // namespace

void sceneFile(std::string_view bytes) {
  const YAML::Node doc = parse(bytes);
  if (!doc) return;
  engine::Runtime rt(quietConfig(kSource / "tests/fixtures/mission"));
  buildAndPlay(rt, doc);
}

void templateFolder(std::string_view bytes) {
  const fs::path content = scratch() / "templates-content";
  // Clears templates of an earlier input that had more pieces than this one; they would otherwise
  // be loaded too.
  fs::remove_all(content);
  fs::create_directories(content / "templates");
  fs::create_directories(content / "scenes");
  writeFile(content / "build.yaml", "first: Fuzz\nscenes: [Fuzz]\n");
  writeFile(content / "scenes/Fuzz.yaml", "objects:\n  - { template: a }\n  - { template: a, name: Second }\n");
  char name = 'a';
  size_t start = 0;
  // For "x\n#---\ny" the marker is found at 1, so a.yaml gets "x" and b.yaml gets the rest from 1
  // + 5 = 6, "\ny". The <= lets a marker at the very end yield an empty last template. Names stop
  // at z, so pieces after the 26th are not written.
  while (start <= bytes.size() && name <= 'z') {
    const size_t cut = bytes.find("\n#---", start);
    const size_t end = cut == std::string_view::npos ? bytes.size() : cut;
    writeFile(content / "templates" / (std::string(1, name++) + ".yaml"), bytes.substr(start, end - start));
    if (cut == std::string_view::npos) break;
    start = cut + 5;
  }
  try {
    engine::Runtime rt(quietConfig(content));
    rt.loadSceneNow("Fuzz");
    rt.runFrames(kFrames);
  } catch (const std::exception&) {
    // refused: fine
  }
}

void playScript(std::string_view bytes) {
  // A function-local static, so the step is registered once, on the first input and before any
  // script runs.
  static const bool noKill = app::registerStep(
      "kill", [](app::ScriptRun& run, const YAML::Node&) { run.fail("kill ends the process: not while fuzzing"); });
  (void)noKill;
  // Two folders down beside a link to the tests, so the seeds' "../../tests/fixtures/..." resolve.
  static const fs::path script = [] {
    std::error_code exists;
    // The error_code overload reports a link that already exists instead of throwing.
    fs::create_directory_symlink(kSource / "tests", scratch() / "tests", exists);
    fs::create_directories(scratch() / "scripts/here");
    return scratch() / "scripts/here/script.yaml";
  }();
  writeFile(script, bytes);
  std::ostringstream sink;
  app::ScriptOptions options;
  options.contentDir = kSource / "tests/fixtures/runner";
  options.dataDir = scratch() / "data";
  options.saveProgress = false;
  app::runScript(script, options, sink, sink);
}

void adConfig(std::string_view bytes) {
  fuzzAdConfig(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void promotionPicture(std::string_view bytes) {
  net::fuzzPicture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace sniper::fuzz
