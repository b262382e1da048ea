/*
 * Moves component pointers in and out of an object's array, which goes to the heap on the second
 * push, returns in place only through clear(), and stops counting a component before
 * Component::leaveObject gets it.
 */
#include "platform/engine/component_array.h"

#include <algorithm>
#include <utility>

#include "platform/engine/component.h"

namespace sniper::engine {

void ComponentArray::push_back(std::unique_ptr<Component> component) {
  if (size_ == capacity_) grow();
  data()[size_++] = component.release();
}

void ComponentArray::grow() {
  const uint32_t capacity = capacity_ * 2;
  auto* bigger = new Entry[capacity];
  std::copy_n(data(), size_, bigger);
  if (!inPlace()) delete[] many_;
  // Shares storage with one_, so it is set only after the copy has read the old entry.
  many_ = bigger;
  capacity_ = capacity;
}

void ComponentArray::erase(const Component* component) {
  Entry* first = data();
  Entry* const last = first + size_;
  Entry* found = std::find(first, last, component);
  if (found == last) return;
  Component* gone = *found;
  std::copy(found + 1, last, found);
  --size_;  // before it goes, as in clear()
  Component::leaveObject(gone);
}

void ComponentArray::clear() {
  // Empty before the entries go: a component's destructor may look at its object's components.
  const uint32_t size = std::exchange(size_, 0);
  if (inPlace()) {
    if (size) Component::leaveObject(one_);
    return;
  }
  Entry* const heap = std::exchange(many_, nullptr);
  // With size 0 and capacity 1, a push made during the loop lands in one_, not in the block being
  // walked.
  capacity_ = 1;
  for (uint32_t i = 0; i < size; ++i) Component::leaveObject(heap[i]);
  delete[] heap;
}

}  // namespace sniper::engine
