// The default content's interface, every panel and widget shown at once, at the window sizes
// it is played at (a tall one among them): each widget stays inside its panel and on the
// screen, the buttons of one screen never overlap each other nor a panel of that screen they
// are not in, and every button has words.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "support/temp_dir.h"
#include "support/whole_interface.h"

namespace sniper {
namespace {

using engine::GameObject;
using ui::Box;
using ui::Widget;

bool inside(const Box& inner, const Box& outer) {
  constexpr float kSlack = 0.5f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

const Widget* panelOf(const ui::Layout& layout, const Widget& w) {
  for (const GameObject* o = w.object->parent(); o; o = o->parent())
    if (const Widget* p = layout.find(o->path()); p && p->kind == ui::WidgetKind::Panel) return p;
  return nullptr;
}

// The object whose children make up the screen `o` is on: its parent, or past a plain group
// without a Rect of its own (a row of buttons shown together).
const GameObject* screenOf(const GameObject& o) {
  const GameObject* p = o.parent();
  return p && !p->getComponent<ui::Rect>() && p->parent() && !p->parent()->getComponent<ui::Rect>() && p->parent()->parent()
             ? p->parent()
             : p;
}

struct ScreenCase {
  const char* scene;
  int width, height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << "scene: " << ::testing::PrintToString(c.scene) << ", "
      << "width: " << ::testing::PrintToString(c.width) << ", "
      << "height: " << ::testing::PrintToString(c.height);
}

class ContentLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ContentLayout, EveryWidgetFitsItsPanelAndNoTwoButtonsOfAScreenOverlap) {
  testing::TempDir dir;
  engine::Runtime rt({.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "content", .dataDir = dir.path()});
  rt.loadSceneNow(GetParam().scene);
  rt.runFrames(1);
  const std::set<const GameObject*> popUps = testing::showWholeInterface(rt);
  const engine::Vec2 screen = ui::Layout::screenOf(GetParam().width, GetParam().height);
  const ui::Layout layout(rt, screen);
  ASSERT_FALSE(layout.widgets().empty());
  const Box whole{0, 0, screen.x, screen.y};
  for (const Widget& w : layout.widgets()) {
    const std::string path = w.object->path();
    EXPECT_TRUE(inside(w.rect, whole)) << path << " runs off the screen";
    if (const Widget* panel = panelOf(layout, w)) {
      EXPECT_TRUE(inside(w.rect, panel->rect)) << path << " pokes out of its panel";
    }
    if (w.kind == ui::WidgetKind::Button) {
      EXPECT_FALSE(w.text.empty()) << path << " has no words";
    }
  }
  // The buttons that share a parent are one screen's.
  for (const Widget& a : layout.widgets())
    for (const Widget& b : layout.widgets())
      if (&a < &b && a.kind == ui::WidgetKind::Button && b.kind == ui::WidgetKind::Button &&
          a.object->parent() == b.object->parent()) {
        EXPECT_FALSE(overlap(a.rect, b.rect)) << a.object->path() << " overlaps " << b.object->path();
      }
  // A button over a panel of its own screen that it is not in (the shop's stats) is half
  // hidden; a pop-up covers what is beneath it on purpose.
  for (const Widget& b : layout.widgets())
    for (const Widget& p : layout.widgets())
      if (b.kind == ui::WidgetKind::Button && p.kind == ui::WidgetKind::Panel && panelOf(layout, b) != &p &&
          !popUps.count(p.object) && screenOf(*b.object) == p.object->parent()) {
        EXPECT_FALSE(overlap(b.rect, p.rect)) << b.object->path() << " overlaps the panel " << p.object->path();
      }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ContentLayout,
    ::testing::Values(ScreenCase{"MainMenu", 1280, 720}, ScreenCase{"MainMenu", 800, 600}, ScreenCase{"MainMenu", 1920, 1080},
                      ScreenCase{"LevelSelection", 1280, 720}, ScreenCase{"LevelSelection", 800, 600},
                      ScreenCase{"LevelSelection", 1920, 1080}, ScreenCase{"Loading", 800, 600},
                      ScreenCase{"GamePlay", 1280, 720}, ScreenCase{"GamePlay", 800, 600}, ScreenCase{"GamePlay", 1920, 1080},
                      ScreenCase{"MainMenu", 720, 1280}, ScreenCase{"LevelSelection", 720, 1280},
                      ScreenCase{"Loading", 720, 1280}, ScreenCase{"GamePlay", 720, 1280}),
    [](const auto& info) {
      return std::string(info.param.scene) + "At" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace sniper
