#pragma once
// The loading screen: shows a tip drawn at random (when it has any), holds for one second of
// game time, then loads the mission scene.
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/ui/text.h"

namespace sniper {

class loading : public engine::Component {
 public:
  engine::Ref<ui::Text> tipsTextField;  // receives a tip
  std::vector<std::string> Tips;        // designer data

  void onStart() override;
  // Puts a tip drawn uniformly from Tips into tipsTextField.
  void showTips();

  static void bind(engine::TypeBuilder<loading>& t);

 private:
  engine::Routine loadGamePlay();
};

}  // namespace sniper
