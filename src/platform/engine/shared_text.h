#pragma once
// SharedText: a string kept once however many holders share it. Scene objects' names and tags
// repeat ("Sedan", "Enemy", "Untagged"), so each distinct text lives in one counted entry of a
// process-wide table and is freed with its last holder; a holder is one pointer. The empty
// text needs no entry.
#include <string>
#include <string_view>

namespace sniper::engine {

class SharedText {
 public:
  SharedText() noexcept = default;
  explicit SharedText(std::string_view text);
  SharedText(const SharedText& other) noexcept;
  SharedText(SharedText&& other) noexcept;
  SharedText& operator=(SharedText other) noexcept;
  ~SharedText();

  const std::string& str() const;
  friend bool operator==(const SharedText& a, const SharedText& b) { return a.entry_ == b.entry_; }
  friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }

  struct Entry;  // the table's; opaque to holders

 private:
  Entry* entry_ = nullptr;
};

}  // namespace sniper::engine
