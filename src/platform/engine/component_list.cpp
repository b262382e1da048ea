#include "platform/engine/component_list.h"

#include <algorithm>

namespace sniper::engine {

void ComponentList::add(Component* c, bool resting) {
  const Entry e{c->state().order, resting, c};
  // The newest component goes last at once; others wait to be merged in order.
  if (!iterating_ && pending_.empty() && (entries_.empty() || entries_.back().order < c->state().order))
    entries_.push_back(e);
  else
    pending_.push_back(e);
}

ComponentList::Entry* ComponentList::find(Component* c) {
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
  for (; it != entries_.end() && it->order == order; ++it)
    if (it->component == c) return &*it;
  return nullptr;
}

void ComponentList::remove(Component* c) {
  if (Entry* e = find(c)) {
    e->component = nullptr;
    ++holes_;
    return;
  }
  std::erase_if(pending_, [c](const Entry& e) { return e.component == c; });
}

void ComponentList::setResting(Component* c, bool resting) {
  if (Entry* e = find(c)) {
    e->resting = resting;
    return;
  }
  for (Entry& e : pending_)
    if (e.component == c) e.resting = resting;
}

void ComponentList::settle() {
  // Holes are cheap to skip: closing them once they are a quarter of the list keeps the cost
  // of a removal constant.
  if (holes_ * 4 > entries_.size()) {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
  }
  if (pending_.empty()) return;
  auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
  std::sort(pending_.begin(), pending_.end(), byOrder);
  const auto middle = static_cast<ptrdiff_t>(entries_.size());
  entries_.insert(entries_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  std::inplace_merge(entries_.begin(), entries_.begin() + middle, entries_.end(), byOrder);
}

}  // namespace sniper::engine
