/*
 * Looks up states by name and loads controllers from the manifest's "controllers" section. Each
 * list item passes through readState(), then a duplicate check, before the finished list is handed
 * to the controller.
 */
#include "platform/media/animator_controller.h"

#include <algorithm>

#include "platform/media/manifest_entry.h"

namespace sniper::media {

// The pointer refers into the controller's own list, so it must not outlive the controller.
const AnimatorState* AnimatorController::findState(std::string_view name) const {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == name; });
  return it == states_.end() ? nullptr : &*it;
}

namespace {

// One state: a plain name, or { name: Walk, length: 0.8 }.
AnimatorState readState(const YAML::Node& n, engine::LoadContext& ctx) {
  AnimatorState state;
  // A plain name keeps the default length of 1 second.
  if (n.IsScalar()) {
    state.name = n.Scalar();
  } else {
    const ManifestEntry e(n, ctx, {"length"});
    e.read("name", state.name);
    e.read("length", state.length);
    // Written as a negation so that NaN is refused too. Animator divides by this length to get
    // normalized time.
    if (!(state.length > 0)) e.fail(e.node("length"), "a state's length must be more than 0 seconds");
  }
  if (state.name.empty()) ctx.fail(n, "a state needs a name");
  return state;
}

// controllers: { Walker: { states: [Idle, { name: Walk, length: 0.8 }] }, FollowCam: ~ }
[[maybe_unused]] const bool kRegistered = engine::registerAssetKind(
    {"controllers", kNamedFirst,
     [](const std::string& name, const YAML::Node& entry, engine::LoadContext& ctx) -> std::shared_ptr<engine::Asset> {
       const ManifestEntry e(entry, ctx, {"states"});
       std::vector<AnimatorState> states;
       const YAML::Node list = e.node("states");
       // A missing or null list leaves `states` empty, which makes the controller accept any state
       // name.
       if (list.IsDefined() && !list.IsNull()) {
         if (!list.IsSequence()) e.fail(list, "'states' expects a list of state names");
         for (const auto& s : list) {
           AnimatorState state = readState(s, ctx);
           // findState() returns the first match, so a second state of the same name could never
           // be reached.
           if (std::any_of(states.begin(), states.end(), [&](const AnimatorState& o) { return o.name == state.name; }))
             ctx.fail(s, "state '" + state.name + "' is listed twice");
           states.push_back(std::move(state));
         }
       }
       return std::make_shared<AnimatorController>(name, std::move(states));
     }});

}  // namespace
}  // namespace sniper::media
