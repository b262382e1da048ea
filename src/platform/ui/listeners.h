#pragma once
// Listeners: the run-time handlers of a widget's event (a button's click, a slider's change),
// added by code beside the handlers bound in the scene file. A copied widget (a template copy)
// starts without them: they were added for the original and may point at its neighbours.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/runtime.h"

namespace sniper::ui {

template <class... Args>
class Listeners {
 public:
  Listeners() = default;
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) = delete;

  void add(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
  void clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }

  using List = std::vector<std::function<void(Args...)>>;
  // The listeners as they stand now, for an event whose other handlers run first.
  List snapshot() const { return listeners_; }

  // Calls each listener in the order added, as `owner`'s `what`. One that throws is logged and
  // the rest still run; listeners added or removed meanwhile count from the next call.
  void call(const engine::Component& owner, const char* what, Args... args) const {
    callEach(snapshot(), owner, what, args...);
  }
  static void callEach(const List& list, const engine::Component& owner, const char* what, Args... args) {
    for (const auto& listener : list) owner.runtime().guard(owner, what, [&] { listener(args...); });
  }

 private:
  List listeners_;
};

}  // namespace sniper::ui
