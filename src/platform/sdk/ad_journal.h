#pragma once
// AdJournal: every request the game makes of the stand-in ad networks, in order, so a test or
// a script can see the path a waterfall took ("AdmobInterstitial.isLoaded", then
// "UnityAds.isReady(video)", ...). One per runtime: `rt.service<sdk::AdJournal>()`.
//
// The journal keeps the most recent kKeptCalls entries; sequence numbers keep counting, so a
// reader that remembers `total()` can ask for what came after it.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace sniper::engine {
class Runtime;
}

namespace sniper::sdk {

// One request: which network was asked, what, and about what (an ad unit, a placement).
struct SdkCall {
  std::string network;
  std::string call;
  std::string detail;  // may be empty

  // "Network.call" or "Network.call(detail)".
  std::string text() const;
};

class AdJournal {
 public:
  static constexpr size_t kKeptCalls = 10000;

  explicit AdJournal(engine::Runtime&) {}

  // Appends one request.
  void record(std::string network, std::string call, std::string detail = {});
  // How many requests were ever recorded (also counting those no longer kept).
  size_t total() const { return total_; }
  // The kept requests with sequence number `mark` or later, as text, oldest first.
  std::vector<std::string> since(size_t mark) const;
  // Every kept request, oldest first.
  const std::deque<SdkCall>& calls() const { return calls_; }

 private:
  std::deque<SdkCall> calls_;
  size_t total_ = 0;
};

}  // namespace sniper::sdk
