#pragma once
// AnimatorController: the states an animator moves between. The state list is optional: a
// controller without one accepts any state name. The first listed state is where an animator
// starts.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset.h"

namespace sniper::media {

struct AnimatorState {
  static constexpr double kDefaultLength = 1;
  std::string name;
  double length = kDefaultLength;  // seconds of one full play (normalized time 1)
};

class AnimatorController : public engine::Asset {
 public:
  explicit AnimatorController(std::string name, std::vector<AnimatorState> states = {})
      : Asset(std::move(name)), states_(std::move(states)) {}
  std::string_view kind() const override { return "controller"; }

  const std::vector<AnimatorState>& states() const { return states_; }
  // The listed state called `name`, or null.
  const AnimatorState* findState(std::string_view name) const;
  // Whether an animator with this controller may enter `name`: listed, or no list at all.
  bool accepts(std::string_view name) const { return states_.empty() || findState(name); }
  // The first listed state, or null when there is no list.
  const AnimatorState* defaultState() const { return states_.empty() ? nullptr : &states_.front(); }

 private:
  std::vector<AnimatorState> states_;
};

}  // namespace sniper::media
