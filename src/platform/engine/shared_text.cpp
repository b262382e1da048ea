#include "platform/engine/shared_text.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <unordered_map>

namespace sniper::engine {

struct SharedText::Entry {
  explicit Entry(std::string_view t) : text(t) {}
  const std::string text;
  std::atomic<size_t> holders{1};
};

namespace {

// Entries by their text; a key views its entry's own string. Lookups and the last holder's
// release take the lock; a copy only counts (the copied holder keeps the entry alive).
struct Table {
  std::mutex mutex;
  std::unordered_map<std::string_view, SharedText::Entry*> entries;
};

// Never destroyed: objects that outlive static destruction still release their texts here.
Table& table() {
  static auto* instance = new Table;
  return *instance;
}

}  // namespace

SharedText::SharedText(std::string_view text) {
  if (text.empty()) return;
  Table& t = table();
  const std::lock_guard lock(t.mutex);
  if (auto it = t.entries.find(text); it != t.entries.end()) {
    entry_ = it->second;
    entry_->holders.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  entry_ = new Entry(text);
  t.entries.emplace(entry_->text, entry_);
}

SharedText::SharedText(const SharedText& other) noexcept : entry_(other.entry_) {
  if (entry_) entry_->holders.fetch_add(1, std::memory_order_relaxed);
}

SharedText::SharedText(SharedText&& other) noexcept : entry_(std::exchange(other.entry_, nullptr)) {}

SharedText& SharedText::operator=(SharedText other) noexcept {
  std::swap(entry_, other.entry_);
  return *this;
}

SharedText::~SharedText() {
  if (!entry_) return;
  Table& t = table();
  const std::lock_guard lock(t.mutex);
  if (entry_->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  t.entries.erase(entry_->text);
  delete entry_;
}

const std::string& SharedText::str() const {
  static const std::string empty;
  return entry_ ? entry_->text : empty;
}

}  // namespace sniper::engine
