#include "platform/engine/component_list.h"

#include <algorithm>

namespace sniper::engine {

static_assert(alignof(Component) >= 2, "the resting flag lives in the lowest bit of a component's address");

void ComponentList::add(Component* c, Loop loop, bool resting) {
  const Entry entry{c->state().order, loop};
  // The newest component goes last at once; others wait to be merged in order.
  if (!iterating_ && pending_.empty() && (entries_.empty() || entries_.back().order < entry.order))
    append(entry, Slot(c, resting));
  else
    pending_.push_back({entry, Slot(c, resting)});
}

void ComponentList::append(const Entry& entry, Slot slot) {
  slots_.push_back(slot);
  entries_.push_back(entry);
  if (!runs_.empty() && runs_.back().loop == entry.loop)
    runs_.back().end = slots_.size();
  else
    runs_.push_back({slots_.size(), entry.loop});
}

ComponentList::Slot* ComponentList::find(Component* c) {
  const size_t n = entries_.size();
  if (n == 0) return nullptr;
  // Orders grow by one with each component made, so an entry lies about where its order falls
  // between the first and the last: a window widened from that guess holds it, and a binary
  // search finishes within the window. Among 100,000 entries that is a cache miss or two, not
  // the seventeen of a search over the whole list.
  const uint64_t order = c->state().order;
  const uint64_t first = entries_.front().order;
  const uint64_t last = entries_.back().order;
  size_t lo = n - 1;
  if (order <= first)
    lo = 0;
  else if (order < last)
    lo = static_cast<size_t>(static_cast<double>(order - first) / static_cast<double>(last - first) * static_cast<double>(n - 1));
  size_t hi = lo + 1;
  for (size_t step = 1; lo > 0 && entries_[lo].order >= order; step *= 2) lo = lo > step ? lo - step : 0;
  for (size_t step = 1; hi < n && entries_[hi - 1].order < order; step *= 2) hi = std::min(n, hi + step);
  auto it = std::lower_bound(entries_.begin() + static_cast<ptrdiff_t>(lo), entries_.begin() + static_cast<ptrdiff_t>(hi),
                             order, [](const Entry& x, uint64_t o) { return x.order < o; });
  // A hole left by an earlier removal of the same component may come first.
  for (auto i = static_cast<size_t>(it - entries_.begin()); i < n && entries_[i].order == order; ++i)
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
  size_t kept = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].component()) continue;
    slots_[kept] = slots_[i];
    entries_[kept] = entries_[i];
    ++kept;
  }
  slots_.resize(kept, Slot(nullptr, false));
  entries_.resize(kept);
  holes_ = 0;
  rebuildRuns();
}

void ComponentList::mergePending() {
  std::sort(pending_.begin(), pending_.end(),
            [](const Pending& a, const Pending& b) { return a.entry.order < b.entry.order; });
  if (entries_.empty() || entries_.back().order < pending_.front().entry.order) {
    // The common case: components made during a pass, all newer than the listed ones.
    for (const Pending& p : pending_) append(p.entry, p.slot);
  } else {
    std::vector<Slot> slots;
    std::vector<Entry> entries;
    slots.reserve(slots_.size() + pending_.size());
    entries.reserve(slots.capacity());
    size_t i = 0;
    for (const Pending& p : pending_) {
      for (; i < entries_.size() && entries_[i].order <= p.entry.order; ++i) {
        slots.push_back(slots_[i]);
        entries.push_back(entries_[i]);
      }
      slots.push_back(p.slot);
      entries.push_back(p.entry);
    }
    slots.insert(slots.end(), slots_.begin() + static_cast<ptrdiff_t>(i), slots_.end());
    entries.insert(entries.end(), entries_.begin() + static_cast<ptrdiff_t>(i), entries_.end());
    slots_ = std::move(slots);
    entries_ = std::move(entries);
    rebuildRuns();
  }
  pending_.clear();
}

void ComponentList::rebuildRuns() {
  runs_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (runs_.empty() || runs_.back().loop != entries_[i].loop)
      runs_.push_back({i + 1, entries_[i].loop});
    else
      runs_.back().end = i + 1;
  }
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
