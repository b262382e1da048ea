#pragma once
// The device's local date and time. It runs on the runtime's real time, from the machine's
// clock at start-up or from a date that tests and scripts set.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sniper::engine {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

class DeviceClock {
 public:
  // Local date and time now.
  DateTime now() const;
  // Sets the local date and time at this moment; it runs on from there.
  void set(const DateTime& local);
  // Parses "YYYY-MM-DD HH:MM[:SS]" or "YYYY-MM-DD"; nullopt when malformed or impossible.
  static std::optional<DateTime> parse(std::string_view text);
  static std::string format(const DateTime& t);  // "YYYY-MM-DD HH:MM:SS"
  // Seconds since 1970-01-01 00:00 of a local date, and back.
  static int64_t toSeconds(const DateTime& t);
  static DateTime fromSeconds(int64_t seconds);

 private:
  friend class Runtime;
  void advance(double realSeconds) { elapsed_ += realSeconds; }
  std::optional<int64_t> base_;  // set by set(); else the machine's clock at first use
  mutable std::optional<int64_t> machineBase_;
  double elapsed_ = 0;
};

}  // namespace sniper::engine
