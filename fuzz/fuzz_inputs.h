#pragma once
// What each fuzz target does with one input: the outside inputs of the game read as the game
// reads them. Shared by the libFuzzer targets (fuzz/*_fuzz.cpp) and by the test that replays
// every kept regression input (tests/app/fuzz_regressions_test.cpp). An input may be refused
// with any error; it may never crash, hang or trip a sanitizer.
#include <string_view>

namespace sniper::fuzz {

// A scene file, built against the mission content (its templates and assets), put live and
// played for a few frames.
void sceneFile(std::string_view bytes);
// A template folder: the input cut at lines "#---" into templates a.yaml, b.yaml, ..., and a
// scene that places template "a" twice.
void templateFolder(std::string_view bytes);
// A play script, run against the runner fixture with a store in memory.
void playScript(std::string_view bytes);
// An ad configuration document, as the configuration server would send it, applied to a
// mediation with a promotion popup.
void adConfig(std::string_view bytes);
// A downloaded promotion picture (PNG or JPEG), decoded and encoded as PNG again.
void promotionPicture(std::string_view bytes);

}  // namespace sniper::fuzz
