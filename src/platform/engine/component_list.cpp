#include "platform/engine/component_list.h"

#include <algorithm>

namespace sniper::engine {

static_assert(alignof(Component) >= 2, "the resting flag lives in the lowest bit of a component's address");

void ComponentList::add(Component* c, Loop loop, bool resting) {
  const uint64_t order = c->state().order;
  // The newest component goes last at once; others wait to be merged in order.
  if (!iterating_ && pending_.empty() && (orders_.empty() || orders_.back() < order))
    append(order, loop, Slot(c, resting));
  else
    pending_.push_back({order, loop, Slot(c, resting)});
}

void ComponentList::append(uint64_t order, Loop loop, Slot slot) {
  slots_.push_back(slot);
  orders_.push_back(order);
  extendRuns(runs_, slots_.size(), loop);
}

void ComponentList::extendRuns(std::vector<Run>& runs, size_t end, Loop loop) {
  if (end == (runs.empty() ? 0 : runs.back().end)) return;  // nothing new: a run emptied by closing holes
  if (!runs.empty() && runs.back().loop == loop)
    runs.back().end = end;
  else
    runs.push_back({end, loop});
}

ComponentList::Slot* ComponentList::find(Component* c) {
  const size_t n = orders_.size();
  if (n == 0) return nullptr;
  // Orders grow by one with each component made, so an entry lies about where its order falls
  // between the first and the last: a window widened from that guess holds it, and a binary
  // search finishes within the window. Among 100,000 entries that is a cache miss or two, not
  // the seventeen of a search over the whole list.
  const uint64_t order = c->state().order;
  const uint64_t first = orders_.front();
  const uint64_t last = orders_.back();
  size_t lo = n - 1;
  if (order <= first)
    lo = 0;
  else if (order < last)
    lo = static_cast<size_t>(static_cast<double>(order - first) / static_cast<double>(last - first) * static_cast<double>(n - 1));
  size_t hi = lo + 1;
  for (size_t step = 1; lo > 0 && orders_[lo] >= order; step *= 2) lo = lo > step ? lo - step : 0;
  for (size_t step = 1; hi < n && orders_[hi - 1] < order; step *= 2) hi = std::min(n, hi + step);
  auto it = std::lower_bound(orders_.begin() + static_cast<ptrdiff_t>(lo), orders_.begin() + static_cast<ptrdiff_t>(hi), order);
  // A hole left by an earlier removal of the same component may come first.
  for (auto i = static_cast<size_t>(it - orders_.begin()); i < n && orders_[i] == order; ++i)
    if (slots_[i].component() == c) return &slots_[i];
  return nullptr;
}

void ComponentList::remove(Component* c) {
  if (Slot* s = find(c)) {
    s->clear();
    ++holes_;
    return;
  }
  std::erase_if(pending_, [c](const Pending& p) { return p.slot.component() == c; });
}

void ComponentList::setResting(Component* c, bool resting) {
  if (Slot* s = find(c)) {
    s->setResting(resting);
    return;
  }
  for (Pending& p : pending_)
    if (p.slot.component() == c) p.slot.setResting(resting);
}

void ComponentList::callAll() {
  settle();
  // A pass neither grows nor shrinks the slots: adds wait in pending_, removals leave holes.
  iterating_ = true;
  struct PassEnd {
    bool& iterating;
    ~PassEnd() { iterating = false; }
  } passEnd{iterating_};
  const Slot* const slots = slots_.data();
  size_t begin = 0;
  for (const Run& run : runs_) {
    run.loop(slots + begin, slots + run.end, *this);
    begin = run.end;
  }
}

void ComponentList::settle() {
  // Holes are cheap to skip: closing them once they are a quarter of the list keeps the cost
  // of a removal constant.
  if (holes_ * 4 > slots_.size()) closeHoles();
  if (!pending_.empty()) mergePending();
}

void ComponentList::closeHoles() {
  std::vector<Run> runs;
  size_t kept = 0;
  size_t i = 0;
  for (const Run& run : runs_) {
    for (; i < run.end; ++i) {
      if (!slots_[i].component()) continue;
      slots_[kept] = slots_[i];
      orders_[kept] = orders_[i];
      ++kept;
    }
    extendRuns(runs, kept, run.loop);
  }
  slots_.resize(kept, Slot(nullptr, false));
  orders_.resize(kept);
  runs_ = std::move(runs);
  holes_ = 0;
}

void ComponentList::mergePending() {
  std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.order < b.order; });
  if (orders_.empty() || orders_.back() < pending_.front().order) {
    // The common case: components made during a pass, all newer than the listed ones.
    for (const Pending& p : pending_) append(p.order, p.loop, p.slot);
  } else {
    std::vector<Slot> slots;
    std::vector<uint64_t> orders;
    std::vector<Run> runs;
    slots.reserve(slots_.size() + pending_.size());
    orders.reserve(slots.capacity());
    const auto take = [&](Slot slot, uint64_t order, Loop loop) {
      slots.push_back(slot);
      orders.push_back(order);
      extendRuns(runs, slots.size(), loop);
    };
    size_t i = 0;
    size_t run = 0;
    const auto takeListed = [&] {
      while (runs_[run].end <= i) ++run;
      take(slots_[i], orders_[i], runs_[run].loop);
      ++i;
    };
    for (const Pending& p : pending_) {
      while (i < orders_.size() && orders_[i] <= p.order) takeListed();
      take(p.slot, p.order, p.loop);
    }
    while (i < orders_.size()) takeListed();
    slots_ = std::move(slots);
    orders_ = std::move(orders);
    runs_ = std::move(runs);
  }
  pending_.clear();
}

namespace {
void updateThroughVtable(Component& c) { c.onUpdate(); }
void fixedUpdateThroughVtable(Component& c) { c.onFixedUpdate(); }
}  // namespace

const FrameCalls& FrameCalls::throughVtable() const {
  constexpr ComponentList::Loop update = &ComponentList::loop<&updateThroughVtable>;
  constexpr ComponentList::Loop fixedUpdate = &ComponentList::loop<&fixedUpdateThroughVtable>;
  static constexpr FrameCalls kinds[] = {
      {nullptr, nullptr, nullptr}, {nullptr, update, nullptr}, {nullptr, nullptr, fixedUpdate}, {nullptr, update, fixedUpdate}};
  return kinds[(this->update ? 1 : 0) | (this->fixedUpdate ? 2 : 0)];
}

}  // namespace sniper::engine
