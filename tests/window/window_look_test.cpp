// Main-story mission 1 in the window, as its player sees and hears it (tests/window/story_look
// .yaml), checked loosely from the screenshots, their records of the objects drawn, and the
// samples SDL's disk audio driver wrote: enemies carry red markers and innocents none, the
// white sedans are drawn white on their road, the bullet camera shows the bullet, the shots
// are heard. Runs under a display (CTest starts it under xvfb-run).
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <glm/glm.hpp>

#include "platform/window/screenshot/png_file.h"
#include "platform/window/window_front.h"
#include "script_runner.h"

namespace sniper::window {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Shooter : public app::ScriptFront {
 public:
  Shooter(WindowFront& front, fs::path dir) : front_(front), dir_(std::move(dir)) {}
  void show(engine::Runtime& rt) override { front_.show(rt); }
  void screenshot(engine::Runtime& rt, const std::string& name) override { front_.saveScreenshot(rt, dir_ / name); }

 private:
  WindowFront& front_;
  fs::path dir_;
};

class WindowLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("sniper-window-look-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ / "sound.raw").c_str(), 1);
    {
      FrontConfig config;
      config.window = {.title = "sniper look test", .width = kWidth, .height = kHeight, .vsync = false};
      WindowFront front(config);
      Shooter shooter(front, dir_);
      app::ScriptOptions options;
      options.dataDir = dir_ / "data";
      options.front = &shooter;
      std::ostringstream out, err;
      status_ = app::runScript(fs::path(SNIPER_SOURCE_DIR) / "tests/window/story_look.yaml", options, out, err);
      options.dataDir = dir_ / "shop data";
      shopStatus_ = app::runScript(fs::path(SNIPER_SOURCE_DIR) / "tests/window/shop_look.yaml", options, out, err);
      errors_ = err.str();
      SDL_Delay(200);  // the last sounds reach the file
    }
    unsetenv("SDL_AUDIODRIVER");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static RgbPicture shot(const std::string& name) { return readPng(dir_ / (name + ".png")); }
  // The rect on screen of the drawn object at `path` in the screenshot `name`.
  static std::optional<Rect> rectOf(const std::string& name, const std::string& path, std::string* model = nullptr) {
    const YAML::Node record = YAML::LoadFile((dir_ / (name + ".json")).string());
    for (const YAML::Node& o : record["objects"])
      if (o["path"].as<std::string>() == path) {
        if (model) *model = o["model"].as<std::string>();
        const YAML::Node r = o["rect"];
        return Rect{int(r[0].as<double>()), int(r[1].as<double>()), int(r[2].as<double>()), int(r[3].as<double>())};
      }
    return std::nullopt;
  }
  // The share of the pixels in [x0, x1) x [y0, y1) that `test` accepts.
  template <class Test>
  static double share(const RgbPicture& p, int x0, int y0, int x1, int y1, Test test) {
    int yes = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
        const unsigned char* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 3];
        yes += test(px[0], px[1], px[2]) ? 1 : 0;
        ++all;
      }
    return all ? double(yes) / all : 0;
  }
  static bool red(int r, int g, int b) { return r > 170 && g < 90 && b < 90; }

  // The mean colour of [x0, x1) x [y0, y1).
  static glm::vec3 mean(const RgbPicture& p, const Rect& r) {
    glm::dvec3 sum(0);
    int all = 0;
    for (int y = std::max(0, r.y); y < std::min(p.height, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(p.width, r.x + r.w); ++x) {
        const unsigned char* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * 3];
        sum += glm::dvec3(px[0], px[1], px[2]);
        ++all;
      }
    return all ? glm::vec3(sum / double(all)) : glm::vec3(0);
  }

  static fs::path dir_;
  static int status_;
  static int shopStatus_;
  static std::string errors_;
};

fs::path WindowLook::dir_;
int WindowLook::status_ = -1;
int WindowLook::shopStatus_ = -1;
std::string WindowLook::errors_;

TEST_F(WindowLook, TheScriptPlaysThroughInTheWindow) {
  EXPECT_EQ(status_, 0) << errors_;
  EXPECT_EQ(shopStatus_, 0) << errors_;
}

// Standard is olive, Arctic a white and grey camouflage, Inferno flames: on the turntable the
// gun's own rect must show it, beyond the little the turn and the shading change.
TEST_F(WindowLook, TheShopsVariantsOfAGunWearSkinsToldApartAtAGlance) {
  glm::vec3 colours[3];
  for (int variant = 0; variant < 3; ++variant) {
    const std::string name = "awp_" + std::to_string(variant);
    const auto r = rectOf(name, "/Turntable/AWP");
    ASSERT_TRUE(r) << "no gun on the turntable in " << name;
    colours[variant] = mean(shot(name), *r);
  }
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b)
      EXPECT_GT(glm::distance(colours[a], colours[b]), 12.0f) << "variants " << a << " and " << b << " look alike";
  EXPECT_GT(colours[1].z, colours[0].z + 10) << "Arctic is no lighter than Standard";
  EXPECT_GT(colours[2].x - colours[2].z, colours[0].x - colours[0].z + 10) << "Inferno is no redder than Standard";
}

TEST_F(WindowLook, EachEnemyCarHasARedMarkerAboveItAndTheInnocentBusNone) {
  const RgbPicture p = shot("avenue");
  int rightmostCar = 0;
  for (const char* car : {"/Levels/Story 0/White Sedan", "/Levels/Story 0/White Sedan 2"}) {
    const auto r = rectOf("avenue", car);
    ASSERT_TRUE(r) << car << " is not in view";
    EXPECT_GT(share(p, r->x, r->y - r->h * 3, r->x + r->w, r->y, red), 0.01) << car;
    rightmostCar = std::max(rightmostCar, r->x + r->w);
  }
  const auto bus = rectOf("avenue", "/Levels/Story 0/City Bus");
  ASSERT_TRUE(bus);
  // Above the part of the bus that no car's marker can reach.
  ASSERT_LT(rightmostCar + 10, bus->x + bus->w);
  EXPECT_EQ(share(p, rightmostCar + 10, bus->y - bus->h * 2, bus->x + bus->w, bus->y, red), 0);
}

TEST_F(WindowLook, AWhiteSedanIsDrawnWhiteAndItsRoadUnderIt) {
  const RgbPicture p = shot("avenue");
  std::string model;
  const auto r = rectOf("avenue", "/Levels/Story 0/White Sedan", &model);
  ASSERT_TRUE(r);
  EXPECT_EQ(model, "Sedan");
  const auto white = [](int red, int g, int b) { return std::min({red, g, b}) > 185; };
  EXPECT_GT(share(p, r->x, r->y, r->x + r->w, r->y + r->h, white), 0.08);
  // Just below the wheels: asphalt, darker than the pavement around the road.
  const auto asphalt = [](int red, int g, int b) { return std::max({red, g, b}) < 125; };
  const int below = r->y + r->h + 2;
  EXPECT_GT(share(p, r->x, below, r->x + r->w, below + 3, asphalt), 0.5);
}

TEST_F(WindowLook, TheBulletCameraShowsTheBulletAheadOfIt) {
  std::string model;
  const auto r = rectOf("bullet", "/Gun Bullet", &model);
  ASSERT_TRUE(r) << "no bullet in the bullet camera's view";
  EXPECT_EQ(model, "Rifle Bullet");
  EXPECT_GT(r->w * r->h, 200);
  const RgbPicture p = shot("bullet");
  const auto brass = [](int red, int g, int b) { return red > 120 && red > b + 50 && g > b; };
  EXPECT_GT(share(p, r->x, r->y, r->x + r->w, r->y + r->h, brass), 0.2);
}

TEST_F(WindowLook, TheShotsAreHeard) {
  std::ifstream in(dir_ / "sound.raw", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) GTEST_SKIP() << "SDL's disk audio driver is not available";
  float loudest = 0;
  for (size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
    float s;
    std::memcpy(&s, bytes.data() + i, sizeof s);
    loudest = std::max(loudest, std::abs(s));
  }
  EXPECT_GT(loudest, 0.05f);
}

}  // namespace
}  // namespace sniper::window
