/*
 * Builds a fixed tree of interface objects once, then each frame passes real time to AdScreen and
 * copies the resulting state into the widgets. The queue and countdown live in AdScreen and the
 * banners in AdmobNetwork, so the view holds only pointers to its own widgets and can be rebuilt
 * while an ad plays. Presses travel the other way, through leaveAd to AdScreen::leave, which
 * decides whether they count.
 */
#include "platform/sdk/ad_screen_view.h"

#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/admob_network.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace sniper::sdk {

namespace {

// A smart banner's own size is 0 x 0, so the view has to supply its height here and takes its
// width from the design width.
constexpr float kSmartBannerHeight = 50;

engine::GameObject& widget(engine::Runtime& rt, const char* name, engine::GameObject& parent, ui::Anchor anchor,
                           engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject& o = rt.createObject(name, &parent);
  auto& rect = o.addComponent<ui::Rect>();
  rect.setAnchor(anchor);
  rect.setPosition(position);
  rect.setSize(size);
  return o;
}

ui::Text& words(engine::GameObject& o, std::string text, float size = 0) {
  auto& t = o.addComponent<ui::Text>();
  t.setText(std::move(text));
  t.setFontSize(size);
  return t;
}

// Whole seconds left until `at`, counting a part second as one.
std::string secondsUntil(double at, double now) {
  // The slack keeps a frame that lands a hair early from showing an extra second: at 5 with now
  // 1.9995 leaves 2.9995 and reads "3 s", where the bare difference of 3.0005 would round up to 4.
  // Past moments read "0 s".
  return std::to_string(static_cast<int>(std::ceil(std::max(0.0, at - now - kAdTimeSlack)))) + " s";
}

std::string minutesAndSeconds(double seconds) {
  // Drops the part second, so 65.9 reads "1:05"; the added zero keeps the seconds at two digits.
  const int s = static_cast<int>(seconds);
  return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}

std::string countdownWords(const AdScreen& screen, const AdRules& ad) {
  if (screen.ended()) return ad.rewarded ? "Reward earned" : "";
  return (ad.rewarded ? "Reward in " : "Ad ends in ") + secondsUntil(ad.seconds, screen.played());
}

// What the leave button says: what a press does now, or how long until it may be pressed.
std::string leaveWords(const AdScreen& screen, const AdRules& ad) {
  // Tested first because mayLeave is also true once the ad has ended, and the reward is no longer
  // at stake then.
  if (screen.ended()) return "Close";
  if (screen.mayLeave()) return ad.rewarded ? "Close: no reward" : "Skip";
  // Without a leaveAfter the wait runs to the end of the ad. With leaveAfter 3 and 1.2 seconds
  // played, 1.799 is left and the button says "Skip in 2 s".
  const std::string wait = secondsUntil(ad.leaveAfter.value_or(ad.seconds), screen.played());
  return (ad.rewarded ? "Close in " : "Skip in ") + wait;
}

}  // namespace

void AdScreenView::open(engine::Runtime& rt) {
  engine::GameObject& root = rt.createObject(kRootName);
  root.setSurvivesSceneChange(true);
  root.addComponent<AdScreenView>();
}

void AdScreenView::onCreate() {
  engine::Runtime& rt = runtime();
  engine::GameObject& root = gameObject();
  video_ = &widget(rt, "Video", root, ui::Anchor::Stretch, {0, 0}, {0, 0});
  // The badge is the screen's cancel button too: the back key, while the ad may not be left
  // yet, stops here instead of reaching the game beneath.
  engine::GameObject& badge = widget(rt, "Badge", *video_, ui::Anchor::TopLeft, {30, 30}, {90, 60});
  words(badge, "Ad", 30);
  cancelTo(badge.addComponent<ui::Button>());
  title_ = &words(widget(rt, "Title", *video_, ui::Anchor::Top, {0, 110}, {700, 70}), "", 44);
  engine::GameObject& picture = widget(rt, "Screen", *video_, ui::Anchor::Center, {0, 60}, {840, 360});
  countdown_ = &words(widget(rt, "Countdown", picture, ui::Anchor::Center, {0, -30}, {760, 80}), "", 40);
  engine::GameObject& bar = widget(rt, "Progress", picture, ui::Anchor::Bottom, {0, -40}, {760, 44});
  progress_ = &bar.addComponent<ui::Image>();
  progressText_ = &words(bar, "", 24);
  engine::GameObject& leave = widget(rt, "Leave", *video_, ui::Anchor::TopRight, {-30, 30}, {320, 72});
  leaveText_ = &words(leave, "", 26);
  leave_ = &leave.addComponent<ui::Button>();
  cancelTo(*leave_);
  banner_ = &widget(rt, "Banner", root, ui::Anchor::TopLeft, {0, 0}, {0, 0});
  banner_->addComponent<ui::Image>();
  words(*banner_, "Advertisement", 22);
  topBanner_ = &widget(rt, "TopBanner", root, ui::Anchor::Top, {0, 0}, {ui::kDesignWidth, kSmartBannerHeight});
  topBanner_->addComponent<ui::Image>();
  words(*topBanner_, "Advertisement", 22);
  // Fills the widgets from the current state straight away, so a view rebuilt in the middle of an
  // ad does not start with blank texts.
  showAd();
  showBanners();
}

// Relies on the order of the roots. The test comes before the flag is updated, so the view's own
// root never counts, and inactive later roots are ignored: an active root after AdScreen gives
// true, one before it does not.
bool AdScreenView::covered() const {
  bool after = false;
  for (const auto& root : runtime().roots()) {
    if (after && root->activeSelf()) return true;
    after = after || root == &gameObject();
  }
  return false;
}

void AdScreenView::onUpdate() {
  // Time moves on first, so the texts and the leave button set below match this frame's clock.
  runtime().service<AdScreen>().advance(runtime().time().unscaledDeltaTime());
  showAd();
  showBanners();
  // Only what is on show needs to be on top; the new view's first frame is the next one, so the
  // ad loses no time.
  const bool showing = video_->activeSelf() || banner_->activeSelf() || topBanner_->activeSelf();
  if (showing && covered()) {
    // This comes last because the widgets used above go with the old root. The new view finds the
    // same ad and played time in AdScreen.
    runtime().destroy(gameObject());
    open(runtime());
  }
}

void AdScreenView::cancelTo(ui::Button& button) {
  button.setCancel(true);
  // The listener looks the view up when pressed instead of keeping a bare pointer, since onUpdate
  // may have destroyed the view in the meantime. Both cancel buttons take this path, and a press
  // that comes too early ends in AdScreen::leave without effect.
  button.addListener([view = engine::refTo(*this)] {
    if (AdScreenView* v = view.get()) v->leaveAd();
  });
}

void AdScreenView::leaveAd() {
  runtime().service<AdScreen>().leave();
  showAd();  // the game is in reach again at once
}

void AdScreenView::showAd() {
  const AdScreen& screen = runtime().service<AdScreen>();
  const AdRules* ad = screen.playing();
  video_->setActive(ad != nullptr);
  if (!ad) return;
  const double now = screen.played();
  title_->setText(ad->title);
  countdown_->setText(countdownWords(screen, *ad));
  progress_->setFillAmount(static_cast<float>(now / ad->seconds));
  // The clock runs on after the end until the player leaves, so the text caps it: 9.4 seconds into
  // an 8 second video still reads "0:08 / 0:08".
  progressText_->setText(minutesAndSeconds(std::min(now, ad->seconds)) + " / " + minutesAndSeconds(ad->seconds));
  leave_->setInteractable(screen.mayLeave());
  leaveText_->setText(leaveWords(screen, *ad));
}

// One object stands for all banners at custom positions and another for those at the top. If
// several custom ones are visible, the last in creation order sets the place and size.
void AdScreenView::showBanners() {
  bool fixed = false, top = false;
  for (const auto& banner : runtime().service<AdmobNetwork>().banners()) {
    if (!banner->visible()) continue;
    if (banner->position().anchor == BannerAnchor::Top) {
      top = true;
      continue;
    }
    fixed = true;
    auto* rect = banner_->getComponent<ui::Rect>();
    rect->setPosition({static_cast<float>(banner->position().x), static_cast<float>(banner->position().y)});
    rect->setSize({static_cast<float>(banner->size().width), static_cast<float>(banner->size().height)});
  }
  banner_->setActive(fixed);
  topBanner_->setActive(top);
}

}  // namespace sniper::sdk
