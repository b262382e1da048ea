#include "platform/engine/component_array.h"

#include <algorithm>
#include <new>
#include <utility>

namespace sniper::engine {

void ComponentArray::push_back(Entry component) {
  if (size_ == capacity_) grow();
  ::new (data() + size_) Entry(std::move(component));
  ++size_;
}

void ComponentArray::grow() {
  const uint32_t capacity = capacity_ * 2;
  Entry* bigger = std::allocator<Entry>().allocate(capacity);
  Entry* old = data();
  for (uint32_t i = 0; i < size_; ++i) {
    ::new (bigger + i) Entry(std::move(old[i]));
    old[i].~Entry();
  }
  if (!inPlace()) std::allocator<Entry>().deallocate(many_, capacity_);
  many_ = bigger;
  capacity_ = capacity;
}

void ComponentArray::erase(const Component* component) {
  Entry* first = data();
  Entry* const last = first + size_;
  Entry* kept = std::remove_if(first, last, [&](const Entry& e) { return e.get() == component; });
  size_ = static_cast<uint32_t>(kept - first);  // before the entries go, as in clear()
  std::destroy(kept, last);
}

void ComponentArray::clear() {
  // Empty before the entries go: a component's destructor may look at its object's components.
  const uint32_t size = std::exchange(size_, 0);
  std::destroy(data(), data() + size);
  if (!inPlace()) std::allocator<Entry>().deallocate(many_, capacity_);
  capacity_ = 1;
}

}  // namespace sniper::engine
