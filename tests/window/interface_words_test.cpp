// Every word of the default content's interface is readable at the window sizes it is played
// at, a tall phone-like one among them: each text, caption, bar label and field, set in its
// rect in the theme's font as the window sets it, fits there at a readable size with no word
// cut in two. Every panel is shown at once. Needs no display: only the font's measures.
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/window/interface/interface_painter.h"
#include "platform/window/interface/text_fit.h"
#include "platform/window/interface/theme.h"
#include "support/temp_dir.h"
#include "support/whole_interface.h"

namespace sniper::window {
namespace {

const std::filesystem::path kContent = std::filesystem::path(SNIPER_SOURCE_DIR) / "content";

struct WordsCase {
  const char* scene;
  int width, height;
};
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.scene << " at " << c.width << " x " << c.height; }

class InterfaceWords : public ::testing::TestWithParam<WordsCase> {
 protected:
  static void SetUpTestSuite() {
    ImGui::CreateContext();
    theme_ = loadTheme(kContent / "theme.yaml");
    font_ = addInterfaceFont(theme_.font);
    ImGui::GetIO().Fonts->Build();
  }
  static void TearDownTestSuite() { ImGui::DestroyContext(); }

  static Theme theme_;
  static ImFont* font_;
};

Theme InterfaceWords::theme_;
ImFont* InterfaceWords::font_ = nullptr;

// Where the window sets a widget's words: a button showing a picture (a downloaded one, or
// the theme's for its sprite) leaves it room.
ui::Box wordsBox(const ui::Widget& w, const Theme& theme) {
  const bool pictured = (w.picture && !w.picture->pixels().empty()) || theme.pictures.count(w.icon);
  return w.kind == ui::WidgetKind::Button && pictured ? captionBox(w) : w.rect;
}

TEST_P(InterfaceWords, EveryWordFitsItsRectAtAReadableSize) {
  ASSERT_TRUE(font_);
  testing::TempDir dir;
  engine::Runtime rt({.contentDir = kContent, .dataDir = dir.path()});
  rt.store().setInt("Tutorial", 1);  // the mission scene past its tutorial: its counters filled in
  rt.loadSceneNow(GetParam().scene);
  rt.runFrames(2);
  if (auto* ok = rt.findByPath("/PopUps/InstructionPanel/OkBtn")) ok->getComponent<ui::Button>()->click();
  rt.runFrames(2);
  testing::showWholeInterface(rt);
  const ui::Layout layout(rt, ui::Layout::screenOf(GetParam().width, GetParam().height));
  const float scale = ui::Layout::scaleOf(GetParam().width, GetParam().height);
  for (const ui::Widget& w : layout.widgets()) {
    if (w.text.empty() || w.kind == ui::WidgetKind::Panel) continue;
    const FittedText fit = fitText(font_, w.text, wordsBox(w, theme_), w.fontSize > 0 ? w.fontSize : theme_.textSize, scale);
    EXPECT_TRUE(fit.fits) << w.object->path() << " \"" << w.text << "\": " << fit.lines.size() << " lines of "
                          << fit.pixels << " px do not fit";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InterfaceWords,
    ::testing::ValuesIn([] {
      std::vector<WordsCase> cases;
      for (const char* scene : {"MainMenu", "LevelSelection", "Loading", "GamePlay"})
        for (const auto& [w, h] : {std::pair{1280, 720}, {800, 600}, {1920, 1080}, {720, 1280}}) cases.push_back({scene, w, h});
      return cases;
    }()),
    [](const auto& info) {
      return std::string(info.param.scene) + "At" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace sniper::window
