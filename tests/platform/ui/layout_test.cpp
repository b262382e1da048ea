/*
 * Checks where a scene's widgets land on the screen, what kind and state each one gets, and which
 * of them takes a press. Scenes are written as YAML text and loaded into an engine Runtime by
 * addScene; a Layout is then built from that Runtime and asked for widgets by scene path or by
 * point. Tests that switch an object on or off build a new Layout afterwards, so the answers
 * reflect the changed scene. Positions are in design units with y growing downwards, on a 1280 x
 * 720 screen.
 */
#include "platform/ui/layout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "support/case_printer.h"

namespace sniper::ui {
namespace {

using engine::Vec2;
using testing::addScene;

using ::sniper::testing::PrintTo;  // cases print as their names

// For Stretch the 200 x 100 size plays no part; the position is then the margin kept on both
// sides.
struct AnchorCase {
  const char* name;
  const char* anchor;
  Vec2 position;
  Box expected;  // on a 1280 x 720 screen, for a 200 x 100 rect
};

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTest, PlacesTheRectsOwnPointAtTheAnchorMovedByThePosition) {
  engine::Runtime rt;
  const AnchorCase& c = GetParam();
  addScene(rt, std::string("objects:\n  - name: W\n    components: [{ type: Rect, anchor: ") + c.anchor + ", position: [" +
                   std::to_string(c.position.x) + ", " + std::to_string(c.position.y) + "], size: [200, 100] }, { type: Text }]\n");
  const Layout layout(rt);
  const Widget* w = layout.find("/W");
  // Stops the test here if the widget was not found, since the lines below read through the
  // pointer.
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->rect.x, c.expected.x);
  EXPECT_FLOAT_EQ(w->rect.y, c.expected.y);
  EXPECT_FLOAT_EQ(w->rect.w, c.expected.w);
  EXPECT_FLOAT_EQ(w->rect.h, c.expected.h);
}

// Top centres the rect: (1280 - 200) / 2 = 540. BottomRight starts from 1280 - 200 = 1080 and 720
// - 100 = 620, so an offset of (-20, -10) gives (1060, 610), while (300, 300) would leave the
// screen and is held at (1080, 620). Center gives y = (720 - 100) / 2 - 50 = 260. Stretch by (40,
// 20) leaves 1280 - 80 = 1200 by 720 - 40 = 680.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(AnchorCase{"TopLeft", "TopLeft", {20, 10}, {20, 10, 200, 100}},
                      AnchorCase{"Top", "Top", {0, 10}, {540, 10, 200, 100}},
                      AnchorCase{"BottomRight", "BottomRight", {-20, -10}, {1060, 610, 200, 100}},
                      AnchorCase{"Center", "Center", {0, -50}, {540, 260, 200, 100}},
                      AnchorCase{"Left", "Left", {0, 0}, {0, 310, 200, 100}},
                      AnchorCase{"StretchKeepsItsMargins", "Stretch", {40, 20}, {40, 20, 1200, 680}},
                      AnchorCase{"PastTheEdgeIsPulledBackInside", "BottomRight", {300, 300}, {1080, 620, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, TheScreenKeepsTheDesignsScaleAndWidensToTheWindowsShape) {
  // The scale is the smaller of width / 1280 and height / 720, and the screen is the window
  // divided by it. For 800 x 600 that is min(0.625, 0.833) = 0.625, giving 1280 x 960; for 2560 x
  // 1080 it is min(2, 1.5) = 1.5, giving about 1706.7 x 720. Neither side falls below the
  // design's.
  EXPECT_EQ(Layout::screenOf(1280, 720), Vec2(1280, 720));
  EXPECT_EQ(Layout::screenOf(640, 360), Vec2(1280, 720));
  EXPECT_EQ(Layout::screenOf(800, 600), Vec2(1280, 960));
  EXPECT_NEAR(Layout::screenOf(2560, 1080).x, 2560 / 1.5, 1e-3);
  EXPECT_FLOAT_EQ(Layout::scaleOf(1920, 1080), 1.5f);
}

// A panel with a button and a caption inside; a second panel over it; the world's own widget.
constexpr const char* kScreen = R"(
objects:
  - name: Canvas
    children:
      - name: Menu
        components: [{ type: Rect, anchor: Center, size: [400, 300] }]
        children:
          - name: PlayBtn
            components: [{ type: Rect, anchor: Bottom, position: [0, -20], size: [200, 60] }, { type: Button }]
            children: [{ name: Caption, components: [{ type: Text, text: "Play" }] }]
          - name: Note
            components: [{ type: Rect, anchor: Top, size: [380, 40] }, { type: Text, text: "Hello" }]
      - name: Popup
        active: false
        components: [{ type: Rect, anchor: Center, size: [300, 300] }]
        children:
          - { name: OkBtn, components: [{ type: Rect, anchor: Top, position: [0, 20], size: [100, 50] }, { type: Button }, { type: Text, text: "OK" }] }
  - name: Sign
    components: [{ type: Camera }]
    children: [{ name: Label, components: [{ type: Text, text: "in the world" }] }]
)";

class LayoutScreen : public ::testing::Test {
 protected:
  // Each test loads the scene into a Runtime of its own, so a panel shown or a button disabled in
  // one does not carry over to the next.
  void SetUp() override { addScene(rt, kScreen); }
  engine::Runtime rt;
};

TEST_F(LayoutScreen, AButtonsCaptionIsItsWordsAndTheWorldsWidgetsAreNotInterface) {
  const Layout layout(rt);
  const Widget* play = layout.find("/Canvas/Menu/PlayBtn");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->kind, WidgetKind::Button);
  EXPECT_EQ(play->text, "Play");
  EXPECT_EQ(layout.find("/Canvas/Menu/PlayBtn/Caption"), nullptr);  // folded into its button
  // Sign carries a Camera and stands outside the Canvas, so its label belongs to the world.
  EXPECT_EQ(layout.find("/Sign/Label"), nullptr);
  EXPECT_EQ(layout.find("/Canvas/Popup/OkBtn"), nullptr);  // hidden
  EXPECT_EQ(layout.find("/Canvas/Menu")->kind, WidgetKind::Panel);
  // The button sits 20 units above the panel's foot, centred.
  EXPECT_FLOAT_EQ(play->rect.x, 540);
  // Menu is 300 high and centred, so its top is at (720 - 300) / 2 = 210 and its foot at 510. The
  // button is 60 high and ends 20 above that, at y = 430.
  EXPECT_FLOAT_EQ(play->rect.y, 210 + 300 - 20 - 60);
}

TEST_F(LayoutScreen, APressLandsOnTheTopmostWidgetAndAPanelCoversWhatIsBeneath) {
  // The button spans 540 to 740 across and 430 to 490 down, so this point is (640, 460). The
  // pop-up, 490 to 790 by 210 to 510, covers it once shown.
  const Vec2 onPlay = Layout(rt).find("/Canvas/Menu/PlayBtn")->rect.centre();
  EXPECT_EQ(Layout(rt).hit(onPlay)->object->path(), "/Canvas/Menu/PlayBtn");
  // Texts let presses through to the panel beneath; outside every panel is the world.
  EXPECT_EQ(Layout(rt).hit(Layout(rt).find("/Canvas/Menu/Note")->rect.centre())->object->path(), "/Canvas/Menu");
  // Menu starts at (440, 210), so (10, 10) is outside it, and with the pop-up hidden no widget
  // takes the press.
  EXPECT_EQ(Layout(rt).hit({10, 10}), nullptr);
  rt.findByPath("/Canvas/Popup")->setActive(true);
  EXPECT_EQ(Layout(rt).hit(onPlay)->object->path(), "/Canvas/Popup");
  // Beside the pop-up, on the world, the press is the pop-up's too.
  EXPECT_EQ(Layout(rt).hit({10, 10})->object->path(), "/Canvas/Popup");
  // A pop-up covers what was drawn before it, not its own children: OkBtn still gets its press.
  EXPECT_EQ(Layout(rt).hit(Layout(rt).find("/Canvas/Popup/OkBtn")->rect.centre())->object->path(), "/Canvas/Popup/OkBtn");
}

TEST_F(LayoutScreen, APanelOverButtonsDrawnBeforeItIsAPopUp) {
  // The only button over Menu's area is its own child, and a panel's own buttons do not make it a
  // pop-up.
  EXPECT_FALSE(Layout(rt).find("/Canvas/Menu")->popUp);
  rt.findByPath("/Canvas/Popup")->setActive(true);
  EXPECT_TRUE(Layout(rt).find("/Canvas/Popup")->popUp);  // over the menu's Play
  // Play is the only button beneath the pop-up, so once it takes no presses the panel stops
  // counting as one, though it is still shown in the same place.
  rt.findByPath("/Canvas/Menu/PlayBtn")->getComponent<Button>()->setInteractable(false);
  EXPECT_FALSE(Layout(rt).find("/Canvas/Popup")->popUp);  // over nothing that takes a press
}

TEST(Layout, APanelInsideAPopUpIsAPopUpOnlyOverItsOwnPanelsButtons) {
  engine::Runtime rt;
  addScene(rt, R"(
objects:
  - { name: Menu, components: [{ type: Rect, anchor: Center, size: [400, 100] }, { type: Button }, { type: Text, text: "Play" }] }
  - name: Packs
    components: [{ type: Rect, anchor: Center, size: [800, 500] }]
    children:
      - name: Row
        components: [{ type: Rect, anchor: Center, size: [700, 120] }]
        children: [{ name: Info, components: [{ type: Text, text: "0 / 3" }] }]
      - { name: Close, components: [{ type: Rect, anchor: Bottom, position: [0, -10], size: [200, 60] }, { type: Button }, { type: Text, text: "Close" }] }
      - name: Prize
        active: false
        components: [{ type: Rect, anchor: Bottom, size: [400, 100] }]
        children: [{ name: Ok, components: [{ type: Rect, anchor: Top, position: [0, 10], size: [100, 40] }, { type: Button }, { type: Text, text: "OK" }] }]
)");
  // Packs spans 240 to 1040 by 110 to 610 and so lies over the Menu button, at 440 to 840 by 310
  // to 410, which is drawn before it.
  EXPECT_TRUE(Layout(rt).find("/Packs")->popUp);
  EXPECT_FALSE(Layout(rt).find("/Packs/Row")->popUp);  // over the menu's button too, but that is the pop-up's to cover
  rt.findByPath("/Packs/Prize")->setActive(true);
  const Layout withPrize(rt);
  // Prize covers y 510 to 610 at the foot of Packs, and Close sits at 540 to 600 within it.
  EXPECT_TRUE(withPrize.find("/Packs/Prize")->popUp);  // over its own panel's Close
  // The centre of Close is (640, 570). Prize's own Ok button ends at y = 560, so the press falls
  // on the Prize panel itself and not on Ok.
  EXPECT_EQ(withPrize.hit(withPrize.find("/Packs/Close")->rect.centre())->object->path(), "/Packs/Prize");
}

TEST_F(LayoutScreen, APanelsWidgetsStayPutWhileOtherPanelsComeAndGo) {
  // The Box is copied out, so it still holds the old place when the scene changes and a second
  // Layout is built.
  const Box before = Layout(rt).find("/Canvas/Menu/PlayBtn")->rect;
  rt.findByPath("/Canvas/Popup")->setActive(true);
  const Box after = Layout(rt).find("/Canvas/Menu/PlayBtn")->rect;
  EXPECT_EQ(before.x, after.x);
  EXPECT_EQ(before.y, after.y);
}

// A chip behind a label and its value, siblings of it rather than children; a text beside it
// only partly over it; a chosen button of a row.
constexpr const char* kChip = R"(
objects:
  - name: Canvas
    children:
      - name: Chip
        components: [{ type: Rect, anchor: TopRight, position: [-20, 20], size: [300, 60] }]
        children: [{ name: Icon, components: [{ type: Rect, anchor: Left, position: [10, 0], size: [40, 40] }, { type: Image }] }]
      - { name: Label, components: [{ type: Rect, anchor: TopRight, position: [-150, 20], size: [130, 60] }, { type: Text, text: "Coins:", alignment: Right }] }
      - { name: Value, components: [{ type: Rect, anchor: TopRight, position: [-20, 20], size: [130, 60] }, { type: Text, text: "100", alignment: Left }] }
      - { name: Beside, components: [{ type: Rect, anchor: TopRight, position: [-200, 20], size: [200, 60] }, { type: Text, text: "x" }] }
      - { name: Chosen, components: [{ type: Rect, anchor: Bottom, size: [100, 50] }, { type: Button, selected: true }, { type: Text, text: "Level 1" }] }
)";

TEST(Layout, ATextOverAPanelDrawnBeforeItStandsOnThatPanelAndKeepsItsAlignment) {
  engine::Runtime rt;
  addScene(rt, kChip);
  const Layout layout(rt);
  EXPECT_EQ(layout.find("/Canvas/Chip")->kind, WidgetKind::Panel);
  // `panels` counts the panels a widget stands on, not itself: 0 for the chip, 1 for the icon
  // inside it.
  EXPECT_EQ(layout.find("/Canvas/Chip")->panels, 0);
  EXPECT_EQ(layout.find("/Canvas/Chip/Icon")->panels, 1);
  const Widget* label = layout.find("/Canvas/Label");
  // Label is a sibling of Chip, so this comes from geometry alone: it spans x 1000 to 1130, wholly
  // inside the chip's 960 to 1260, at the same height.
  EXPECT_EQ(label->panels, 1);  // no dark band of its own: the chip is its band
  EXPECT_EQ(label->align, TextAlignment::Right);
  EXPECT_EQ(layout.find("/Canvas/Value")->align, TextAlignment::Left);
  // Beside runs from x = 880 to 1080 and the chip begins at 960, so its left part hangs outside. A
  // text has to lie wholly over a panel to stand on it.
  EXPECT_EQ(layout.find("/Canvas/Beside")->panels, 0);  // only partly over the chip
  // The scene gives this text no alignment, so this is the default.
  EXPECT_EQ(layout.find("/Canvas/Beside")->align, TextAlignment::Center);
  EXPECT_TRUE(layout.find("/Canvas/Chosen")->selected);
  EXPECT_EQ(layout.find("/Canvas/Chosen")->text, "Level 1");
}

}  // namespace
}  // namespace sniper::ui
