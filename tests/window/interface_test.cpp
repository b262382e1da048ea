// A first start of the default game played by clicks in a 1280 x 720 window under a virtual
// display (examples/window/default_screens.yaml): each screenshot's JSON names the widgets
// drawn, with words on every button and never an object's name, and the picture shows the
// buttons where the JSON says. Checked loosely: colours, not pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/window/interface/theme.h"
#include "platform/window/screenshot/png_file.h"
#include "platform/window/window_front.h"
#include "script_runner.h"

namespace sniper::window {
namespace {

namespace fs = std::filesystem;

// Runs the script once for the whole suite and then checks the files it left. SetUpTestSuite hands
// runScript a ShotsFront, which passes drawing and screen size on to a WindowFront and sends
// screenshots into the suite's temporary directory. The tests share that directory, the exit
// status and the error text as static members and only read them, so their order does not matter.
// widgetsOf turns a screenshot's JSON into widgets, whose rects then tell where to sample the
// picture's colours.
class ShotsFront : public app::ScriptFront {
 public:
  ShotsFront(WindowFront& front, fs::path dir) : front_(front), dir_(std::move(dir)) {}
  void show(engine::Runtime& rt) override { front_.show(rt); }
  void screenshot(engine::Runtime& rt, const std::string& name) override { front_.saveScreenshot(rt, dir_ / name); }
  engine::Vec2 screen() const override { return front_.screen(); }

 private:
  WindowFront& front_;
  fs::path dir_;
};

struct DrawnWidget {
  std::string path, kind, text, icon;
  float x = 0, y = 0, w = 0, h = 0;
  bool selected = false;
};

// The widgets of a screenshot's JSON: the writer puts one on each line.
std::vector<DrawnWidget> widgetsOf(const std::string& json) {
  // The groups are 1 path, 2 kind, 3 to 6 the rect, 7 text, 8 icon and 9 the selected mark; popUp
  // is not captured. The pattern follows the writer's order and spacing exactly and passes over a
  // line that differs, so both must change together. Static, so it is compiled once.
  static const std::regex line(
      R"re(\{"path": "([^"]*)", "kind": "([a-z]+)", "rect": \[([-0-9.e]+), ([-0-9.e]+), ([-0-9.e]+), ([-0-9.e]+)\], "text": "((?:[^"\\]|\\.)*)", "icon": "([^"]*)"(, "selected": true)?(?:, "popUp": true)?\})re");
  std::vector<DrawnWidget> out;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // The strings come first in DrawnWidget, so groups 7 and 8 go ahead of the rect's 3 to 6. They
    // are copied out of the match, so the result does not depend on json, which may be a
    // temporary. Escapes in the text stay as written.
    out.push_back({m[1], m[2], m[7], m[8], std::stof(m[3]), std::stof(m[4]), std::stof(m[5]), std::stof(m[6]), m[9].matched});
  }
  return out;
}

class InterfaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs going on at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("sniper-interface-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    FrontConfig config;
    config.window = {.title = "sniper test", .width = 1280, .height = 720, .vsync = false};
    config.theme = loadTheme(fs::path(SNIPER_SOURCE_DIR) / "content/theme.yaml");
    WindowFront front(config);
    ShotsFront shots(front, dir_);
    app::ScriptOptions options;
    options.dataDir = dir_ / "data";
    options.front = &shots;
    std::ostringstream out, err;
    status_ = app::runScript(fs::path(SNIPER_SOURCE_DIR) / "examples/window/default_screens.yaml", options, out, err);
    errors_ = err.str();
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  // Gives an empty string when the file cannot be opened; the size check in the widget test then
  // fails with the screen's name.
  static std::string json(const std::string& name) {
    std::ifstream in(dir_ / (name + ".json"));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static fs::path dir_;
  static int status_;
  static std::string errors_;
};

fs::path InterfaceTest::dir_;
// Starts at -1 so that a suite whose script gave no status does not pass for a success, which is
// 0.
int InterfaceTest::status_ = -1;
std::string InterfaceTest::errors_;

TEST_F(InterfaceTest, AFirstStartPlaysByClicksIntoTheMission) { EXPECT_EQ(status_, 0) << errors_; }

TEST_F(InterfaceTest, EveryScreensJsonNamesItsWidgetsWithWordsAndNeverAnObjectsName) {
  for (const char* name : {"main_menu", "calendar", "shop", "level_selection", "tutorial", "mission_briefing", "scope",
                           "success_panel"}) {
    const std::string text = json(name);
    ASSERT_NE(text.find("\"size\": [1280, 720]"), std::string::npos) << name;
    const std::vector<DrawnWidget> widgets = widgetsOf(text);
    ASSERT_FALSE(widgets.empty()) << name;
    for (const DrawnWidget& w : widgets) {
      // The part after the last slash: /Canvas/InApp/AWPBtn gives AWPBtn.
      const std::string objectName = w.path.substr(w.path.rfind('/') + 1);
      if (w.kind == "button") {
        EXPECT_FALSE(w.text.empty() && w.icon.empty()) << w.path << " in " << name;
      }
      EXPECT_NE(w.text, objectName) << w.path << " shows its name in " << name;
      EXPECT_GE(w.x, 0) << w.path;
      EXPECT_GE(w.y, 0) << w.path;
      // The half pixel leaves room for rounding in the position and size that are added here.
      EXPECT_LE(w.x + w.w, 1280.5f) << w.path;
      EXPECT_LE(w.y + w.h, 720.5f) << w.path;
    }
  }
  EXPECT_NE(json("scope").find("\"scene\": \"GamePlay\""), std::string::npos);
  EXPECT_NE(json("scope").find("/Canvas/GameBtns/FireBtn"), std::string::npos);
}

TEST_F(InterfaceTest, ButtonsAreDrawnWhereTheJsonSaysInTheThemesColour) {
  const RgbPicture p = readPng(dir_ / "main_menu.png");
  for (const DrawnWidget& w : widgetsOf(json("main_menu"))) {
    if (w.kind != "button") continue;
    // A strip of the face above the caption: the theme's orange (red over green over blue).
    long r = 0, g = 0, b = 0, n = 0;
    // Six rows from 4 pixels below the top edge, across the middle half: a button at x 100 and 200
    // wide is sampled from x 150 to 249.
    for (int y = int(w.y + 4); y < int(w.y + 10); ++y)
      for (int x = int(w.x + w.w / 4); x < int(w.x + 3 * w.w / 4); ++x, ++n) {
        const unsigned char* px = &p.pixels[(size_t(y) * p.width + x) * 3];
        r += px[0], g += px[1], b += px[2];
      }
    ASSERT_GT(n, 0) << w.path;
    EXPECT_GT(r / n, 180) << w.path;
    EXPECT_GT(r, g) << w.path;
    EXPECT_GT(g, b) << w.path;
  }
}

// The mean colour of the middle half of a widget's rect in a 1280 x 720 screenshot.
struct Mean {
  long r = 0, g = 0, b = 0;
};
// A 40 x 40 rect at (100, 100) is averaged over x and y from 110 to 129, 400 pixels, which leaves
// out its borders. The rect must lie inside the picture, since it indexes the pixels directly; an
// empty one gives 0, 0, 0.
Mean meanOf(const RgbPicture& p, const DrawnWidget& w) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = int(w.y + w.h / 4); y < int(w.y + 3 * w.h / 4); ++y)
    for (int x = int(w.x + w.w / 4); x < int(w.x + 3 * w.w / 4); ++x, ++n) {
      const unsigned char* px = &p.pixels[(size_t(y) * p.width + x) * 3];
      r += px[0], g += px[1], b += px[2];
    }
  return n ? Mean{r / n, g / n, b / n} : Mean{};
}

// Points into the given vector, which must outlive the pointer and stay unchanged; null when no
// widget has the path.
const DrawnWidget* find(const std::vector<DrawnWidget>& widgets, const std::string& path) {
  for (const DrawnWidget& w : widgets)
    if (w.path == path) return &w;
  return nullptr;
}

TEST_F(InterfaceTest, TheThemesPicturesAreDrawnInTheirSpritesPlaces) {
  const RgbPicture p = readPng(dir_ / "main_menu.png");
  const std::vector<DrawnWidget> widgets = widgetsOf(json("main_menu"));
  const DrawnWidget* coin = find(widgets, "/Canvas/MainPanel/CoinsChip/Icon");
  const DrawnWidget* badge = find(widgets, "/Canvas/MainPanel/DailyRewardBtn/Due");  // a prize is due on a first start
  ASSERT_TRUE(coin && badge);
  const Mean gold = meanOf(p, *coin), red = meanOf(p, *badge);
  EXPECT_GT(gold.r, 190);
  EXPECT_GT(gold.g, 120);
  EXPECT_LT(gold.b, 110);
  EXPECT_GT(red.r, 170);
  EXPECT_LT(red.g, 120);
}

TEST_F(InterfaceTest, TheShopMarksTheChosenKindAndVariantAndNothingElse) {
  std::vector<std::string> marked;
  for (const DrawnWidget& w : widgetsOf(json("shop")))
    if (w.selected) marked.push_back(w.path);
  // The paths stand in the order of the JSON; comparing the whole list also catches an extra mark.
  EXPECT_EQ(marked, (std::vector<std::string>{"/Canvas/InApp/AWPBtn", "/Canvas/InApp/AWPSkins/Skin0"}));
}

}  // namespace
}  // namespace sniper::window
