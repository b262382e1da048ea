#pragma once
// questOpenClose: the sliding quest tray. Its toggle button slides the tray out or back and,
// once the slide is over (1.5 s), shows the tray's new state on the button.
#include <memory>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/media/animation.h"
#include "platform/media/sprite.h"
#include "platform/ui/button.h"

namespace sniper {

class questOpenClose : public engine::Component {
 public:
  static constexpr double kSlideTime = 1.5;

  engine::Ref<media::Animation> anim;  // the tray's animation; taken from this object when unset
  bool isOpen = true;
  std::vector<std::shared_ptr<media::Sprite>> questTray;  // [0] shown while open, [1] while closed
  engine::Ref<ui::Button> openCloseBtn;                  // the toggle, showing the tray's state

  // Slides the tray closed when it is open, open when it is closed.
  void OpenClose();

  void onStart() override;

  static void bind(engine::TypeBuilder<questOpenClose>& t);

 private:
  engine::Routine showState(size_t sprite);
};

}  // namespace sniper
