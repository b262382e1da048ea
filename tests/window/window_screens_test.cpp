// The window plays a short script into a mission and its screenshots are checked loosely: the
// picture is not blank, buttons stand out from what is behind them, the scope darkens toward
// its rim, night vision is green and the bullet camera's view is not masked by the scope.
// Runs under a display (CTest starts it under xvfb-run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/ui/layout.h"
#include "platform/window/screenshot/png_file.h"
#include "platform/window/window_front.h"
#include "script_runner.h"

namespace sniper::window {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Colour {
  double r = 0, g = 0, b = 0;
  double luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
  double distanceTo(const Colour& o) const { return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b)); }
};

// The mean colour of the pixels in [x0, x1) x [y0, y1), clipped to the picture.
Colour mean(const RgbPicture& p, int x0, int y0, int x1, int y1) {
  Colour sum;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
      const unsigned char* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 3];
      sum.r += px[0], sum.g += px[1], sum.b += px[2];
      ++n;
    }
  return n ? Colour{sum.r / n, sum.g / n, sum.b / n} : Colour{};
}

// The share of pixels that differ clearly from the picture's most common colour.
double shareOffMain(const RgbPicture& p) {
  std::map<int, int> counts;
  for (size_t i = 0; i < p.pixels.size(); i += 3) ++counts[(p.pixels[i] / 16) << 8 | (p.pixels[i + 1] / 16) << 4 | p.pixels[i + 2] / 16];
  int most = 0;
  for (const auto& [colour, count] : counts) most = std::max(most, count);
  return 1.0 - double(most) / double(p.width * p.height);
}

// The mean colour of a small square around a point.
Colour around(const RgbPicture& p, int x, int y) { return mean(p, x - 3, y - 3, x + 4, y + 4); }

// Where a button was drawn, in pixels.
struct DrawnButton {
  std::string path;
  float left = 0, top = 0, right = 0, bottom = 0;
};
// The script's front: screenshots into a folder, and the buttons each one showed.
using ButtonsShown = std::map<std::string, std::vector<DrawnButton>>;

class Recorder : public app::ScriptFront {
 public:
  Recorder(WindowFront& front, fs::path dir, ButtonsShown& buttons) : front_(front), dir_(std::move(dir)), buttons_(buttons) {}
  void show(engine::Runtime& rt) override { front_.show(rt); }
  void screenshot(engine::Runtime& rt, const std::string& name) override {
    front_.saveScreenshot(rt, dir_ / name);
    const float scale = ui::Layout::scaleOf(kWidth, kHeight);
    const ui::Layout layout(rt, front_.screen());
    auto& shown = buttons_[name];
    for (const ui::Widget& w : layout.widgets()) {
      if (w.popUp) shown.clear();  // what a pop-up stands over steps back behind its shade
      if (w.kind == ui::WidgetKind::Button)
        shown.push_back({w.object->path(), w.rect.x * scale, w.rect.y * scale, (w.rect.x + w.rect.w) * scale,
                                  (w.rect.y + w.rect.h) * scale});
    }
  }

 private:
  WindowFront& front_;
  fs::path dir_;
  ButtonsShown& buttons_;
};

class WindowScreens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("sniper-window-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    FrontConfig config;
    config.window = {.title = "sniper test", .width = kWidth, .height = kHeight, .vsync = false};
    WindowFront front(config);
    Recorder recorder(front, dir_, buttons_);
    app::ScriptOptions options;
    options.dataDir = dir_ / "data";
    options.front = &recorder;
    std::ostringstream out, err;
    status_ = app::runScript(fs::path(SNIPER_SOURCE_DIR) / "tests/window/mission_screens.yaml", options, out, err);
    errors_ = err.str();
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static RgbPicture shot(const std::string& name) { return readPng(dir_ / (name + ".png")); }

  static fs::path dir_;
  static ButtonsShown buttons_;
  static int status_;
  static std::string errors_;
};

fs::path WindowScreens::dir_;
ButtonsShown WindowScreens::buttons_;
int WindowScreens::status_ = -1;
std::string WindowScreens::errors_;

TEST_F(WindowScreens, TheScriptPlaysThroughInTheWindow) { EXPECT_EQ(status_, 0) << errors_; }

TEST_F(WindowScreens, EveryScreenIsDrawnAtTheWindowSize) {
  for (const char* name : {"briefing", "scope", "night_vision", "bullet_camera", "mission_end"}) {
    const RgbPicture p = shot(name);
    EXPECT_EQ(p.width, kWidth) << name;
    EXPECT_EQ(p.height, kHeight) << name;
    EXPECT_GT(shareOffMain(p), 0.01) << name << " is blank";
  }
}

TEST_F(WindowScreens, ButtonsStandOutFromTheBackground) {
  for (const char* name : {"briefing", "mission_end"}) {
    const RgbPicture p = shot(name);
    const auto& buttons = buttons_.at(name);
    ASSERT_FALSE(buttons.empty()) << name;
    // The background: the world around the screen's bottom edge, where no panel stands.
    const Colour background = mean(p, 0, kHeight - 8, kWidth, kHeight);
    for (const DrawnButton& b : buttons) {
      ASSERT_GT(b.right - b.left, 4) << b.path;
      ASSERT_GT(b.bottom - b.top, 4) << b.path;
      const Colour inside = mean(p, int(b.left), int(b.top), int(b.right), int(b.bottom));
      EXPECT_GT(inside.distanceTo(background), 40) << b.path << " in " << name;
    }
  }
}

TEST_F(WindowScreens, TheScopeIsDarkerAtItsRimThanAtItsCentre) {
  const RgbPicture p = shot("scope");
  const double radius = 0.46 * std::min(kWidth, kHeight);
  const int cx = kWidth / 2, cy = kHeight / 2;
  const double centre = std::max(around(p, cx + 12, cy + 12).luminance(), around(p, cx - 12, cy - 12).luminance());
  // Right of the centre, toward the rim (the panels stand on the left).
  const double rim = around(p, cx + int(0.92 * radius), cy + 10).luminance();
  const double outside = around(p, kWidth - 6, kHeight - 6).luminance();
  EXPECT_GT(centre, 40);
  EXPECT_LT(rim, centre * 0.7);
  EXPECT_LT(outside, 5);
}

TEST_F(WindowScreens, TheScopesCentreIsLitRedWhateverIsBehindIt) {
  for (const char* name : {"scope", "night_vision"}) {
    const Colour c = mean(shot(name), kWidth / 2 - 1, kHeight / 2 - 1, kWidth / 2 + 2, kHeight / 2 + 2);
    EXPECT_GT(c.r, 150) << name;
    EXPECT_LT(c.g, 100) << name;
  }
}

TEST_F(WindowScreens, NightVisionIsGreen) {
  const Colour c = mean(shot("night_vision"), kWidth / 2 - 60, kHeight / 2 - 60, kWidth / 2 + 60, kHeight / 2 + 60);
  EXPECT_GT(c.g, 60);
  EXPECT_GT(c.g, 2 * c.r);
  EXPECT_GT(c.g, 2 * c.b);
  const Colour plain = mean(shot("scope"), kWidth / 2 - 60, kHeight / 2 - 60, kWidth / 2 + 60, kHeight / 2 + 60);
  EXPECT_LT(plain.g, 2 * plain.r) << "the scope before night vision is green already";
}

TEST_F(WindowScreens, TheBulletCameraSeesWithoutTheScope) {
  const RgbPicture p = shot("bullet_camera");
  EXPECT_GT(around(p, kWidth - 6, kHeight - 6).luminance(), 20);
  EXPECT_GT(around(p, kWidth / 2, 6).luminance(), 20);
}

}  // namespace
}  // namespace sniper::window
