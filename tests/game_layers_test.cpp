// The game's folders are layers that point one way. A file includes headers of its own folder,
// of a lower layer and of the platform, never of a higher one; the platform includes no game
// header at all. A new folder under src/ has to be given its place here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace sniper {
namespace {

namespace fs = std::filesystem;

// Lowest first. The mission controller sits over the world and the view, which report to it
// through interfaces they own; the front end's screens launch missions and read the
// controller, so they sit on top. Ads and the shared state serve every layer above them.
constexpr std::array<std::string_view, 6> kLayers = {"state", "ads", "world", "view", "mission", "frontend"};

// The layer's rank, -1 for the platform (below every game layer), nothing for an unknown folder.
std::optional<int> rank(const std::string& folder) {
  if (folder == "platform") return -1;
  const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
  if (it == kLayers.end()) return std::nullopt;
  return static_cast<int>(it - kLayers.begin());
}

// Every include under `src` that points to a higher layer, and every folder without a layer,
// one line each ("src/world/a.h:4 includes mission/b.h").
std::vector<std::string> layeringFaults(const fs::path& src) {
  static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_]+)/[^"]*")");
  std::vector<std::string> faults;
  for (const fs::directory_entry& folder : fs::directory_iterator(src)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    const std::optional<int> own = rank(name);
    if (!own) {
      faults.push_back("src/" + name + " has no place among the layers");
      continue;
    }
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
      const std::string ext = file.path().extension().string();
      if (!file.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(file.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::optional<int> target = rank(m[1].str());
        // Includes of an unknown first folder are system-style paths of a library.
        const bool platformReachesGame = *own == -1 && target && *target >= 0;
        if ((target && *target > *own) || platformReachesGame)
          faults.push_back(fs::relative(file.path(), src.parent_path()).string() + ":" + std::to_string(number) +
                           " includes " + m[0].str().substr(m[0].str().find('"')));
      }
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(GameLayers, NoIncludeRunsFromALowerLayerToAHigherOne) {
  const std::vector<std::string> faults = layeringFaults(fs::path(SNIPER_SOURCE_DIR) / "src");
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(GameLayers, ReportsEachUpwardIncludeAndEachFolderWithoutAPlace) {
  testing::TempDir dir;
  const fs::path src = dir.path() / "src";
  write(src / "world/target.h", "#pragma once\n#include \"world/npc.h\"\n#include \"mission/quest.h\"\n");
  write(src / "world/parts/leg.cpp", "#include <vector>\n  #  include \"view/bar.h\"\n");
  write(src / "view/bar.h", "#include \"world/target.h\"\n#include \"platform/engine/ref.h\"\n");
  write(src / "mission/quest.cpp", "#include \"frontend/menu.h\"\n");
  write(src / "platform/engine/ref.h", "#include \"state/keys.h\"\n");
  write(src / "extras/thing.h", "#include \"state/keys.h\"\n");
  EXPECT_EQ(joined(layeringFaults(src)),
            "src/extras has no place among the layers\n"
            "src/mission/quest.cpp:1 includes \"frontend/menu.h\"\n"
            "src/platform/engine/ref.h:1 includes \"state/keys.h\"\n"
            "src/world/parts/leg.cpp:2 includes \"view/bar.h\"\n"
            "src/world/target.h:3 includes \"mission/quest.h\"\n");
}

}  // namespace
}  // namespace sniper
