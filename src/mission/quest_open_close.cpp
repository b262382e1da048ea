/*
 * Flips the tray's state and starts the matching slide at once, then leaves a routine to swap the
 * button's image when the slide is over.
 */
#include "mission/quest_open_close.h"

#include <string>

#include "platform/engine/runtime.h"

namespace sniper {

void questOpenClose::onStart() {
  if (!anim) anim = refTo(getComponent<media::Animation>());
}

void questOpenClose::OpenClose() {
  // The old state picks clip and image: from open, QuestSlide plays and questTray[1] follows; from
  // closed, QuestSlideR and questTray[0].
  const bool wasOpen = isOpen;
  isOpen = !isOpen;
  if (anim) anim->play(wasOpen ? "QuestSlide" : "QuestSlideR");
  startRoutine(showState(wasOpen ? 1 : 0));
}

engine::Routine questOpenClose::showState(size_t sprite) {
  co_await engine::WaitSeconds{kSlideTime};
  // With a single image, closing asks for index 1, which is logged, and the button keeps its
  // sprite.
  if (sprite >= questTray.size()) {
    runtime().log().error(gameObject().path() + ": questOpenClose needs two questTray images, has " +
                          std::to_string(questTray.size()));
    co_return;
  }
  if (openCloseBtn) openCloseBtn->setSprite(questTray[sprite]);
}

void questOpenClose::bind(engine::TypeBuilder<questOpenClose>& t) {
  using Self = questOpenClose;
  t.field(SNIPER_M(anim))
      .state(SNIPER_M(isOpen))
      .field(SNIPER_M(questTray))
      .field(SNIPER_M(openCloseBtn))
      .op(SNIPER_M(OpenClose));
}

SNIPER_REGISTER_COMPONENT(questOpenClose)

}  // namespace sniper
