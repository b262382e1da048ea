// The quest tray: sliding out and back, and the toggle showing the new state after the slide.
#include "mission/quest_open_close.h"

#include <gtest/gtest.h>

#include "mission/mission_fixture.h"
#include "platform/engine/runtime.h"

namespace sniper {
namespace {

class QuestOpenCloseTest : public ::testing::Test {
 protected:
  // Members are built in order, so the runtime must stay first: the references below point at
  // objects it creates, and it is destroyed after them.
  engine::Runtime rt_;
  engine::GameObject& tray_ = rt_.createObject("Tray");
  media::Animation& anim_ = tray_.addComponent<media::Animation>();
  ui::Button& toggle_ = rt_.createObject("Toggle", &tray_).addComponent<ui::Button>();
  questOpenClose& quest_ = tray_.addComponent<questOpenClose>();
  std::shared_ptr<media::Sprite> open_ = std::make_shared<media::Sprite>("Open");
  std::shared_ptr<media::Sprite> closed_ = std::make_shared<media::Sprite>("Closed");

  void SetUp() override {
    // Order matters: the first picture stands for the open tray, the second for the closed one.
    quest_.questTray = {open_, closed_};
    quest_.openCloseBtn = engine::refTo(toggle_);
    toggle_.setSprite(open_);
    rt_.step();  // the first frame finds the animation
  }
  // Converts to 60 frames a second, and the added 0.5 rounds to the nearest frame: 1.4 s is 84
  // frames, 0.15 s is 9.
  void seconds(double s) { rt_.runFrames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(QuestOpenCloseTest, ClosingSlidesTheTrayAndShowsTheClosedPictureAfterTheSlide) {
  quest_.OpenClose();
  EXPECT_FALSE(quest_.isOpen);
  EXPECT_EQ(anim_.stateName(), "QuestSlide");
  // The old picture must still show after 84 frames and the new one after 93, which pins the swap
  // between 1.4 and 1.55 s.
  seconds(1.4);
  EXPECT_EQ(toggle_.sprite(), open_);
  seconds(0.15);
  EXPECT_EQ(toggle_.sprite(), closed_);
}

TEST_F(QuestOpenCloseTest, OpeningSlidesItBackAndShowsTheOpenPicture) {
  quest_.OpenClose();
  // Lets the closing slide and its picture swap finish, so the last check sees a real change back
  // to the open picture.
  seconds(2);
  quest_.OpenClose();
  EXPECT_TRUE(quest_.isOpen);
  EXPECT_EQ(anim_.stateName(), "QuestSlideR");
  seconds(1.55);
  EXPECT_EQ(toggle_.sprite(), open_);
}

TEST_F(QuestOpenCloseTest, ATrayWithoutItsTwoPicturesIsLoggedAndTheButtonKeepsItsPicture) {
  quest_.questTray = {open_};
  quest_.OpenClose();
  // Longer than the 1.55 s by which a swap would have happened.
  seconds(1.6);
  EXPECT_EQ(toggle_.sprite(), open_);
  EXPECT_TRUE(rt_.log().contains("/Tray: questOpenClose needs two questTray images"));
}

class QuestTrayInTheMission : public testing::MissionTest {};

TEST_F(QuestTrayInTheMission, ItsToggleButtonSlidesIt) {
  launch();
  press("/Canvas/QuestTray/Toggle");
  advance(1.6);
  EXPECT_FALSE(object("/Canvas/QuestTray").getComponent<questOpenClose>()->isOpen);
  EXPECT_EQ(button("/Canvas/QuestTray/Toggle").sprite()->name(), "TrayClosed");
}

}  // namespace
}  // namespace sniper
