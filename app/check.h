#pragma once
// `sniper check`: opens a content folder (its build list, assets, settings and every template
// of templates/) and loads every scene of its build list, without making anything live, and
// reports each designer mistake with its file, line and object path: every mistake of every
// file, each file's in line order, and the rules declared on fields (a negative price, lists
// that must match) that a run only logs. A broken template is listed once; what copies it is
// skipped. A build list, settings or asset list that cannot be read stops the check there: no
// scene can load.
// Then the scenes that loaded are compared with each other (cross_scene_check.h): level
// selection's missions, the mission controller's records, the tips and the cut scenes.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace sniper::app {

// The mistakes found, one message each, in the order the files were read; none for clean
// content.
std::vector<std::string> checkContent(const std::filesystem::path& contentDir);

// Prints each mistake on `err` and a summary on `out`. Returns 0 for clean content, 1 otherwise.
int checkCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace sniper::app
