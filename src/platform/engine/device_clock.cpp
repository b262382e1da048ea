/*
 * Turns calendar dates into seconds since 1970 and back, so that the running clock is plain
 * addition. now() adds the elapsed time to a base in seconds, either the one from set() or the
 * machine's local time, and converts the sum back to a date. No time zone enters the arithmetic:
 * the fields count as they stand.
 */
#include "platform/engine/device_clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace sniper::engine {

using namespace std::chrono;

int64_t DeviceClock::toSeconds(const DateTime& t) {
  const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                      std::chrono::day{static_cast<unsigned>(t.day)}};
  return day.time_since_epoch().count() * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

DateTime DeviceClock::fromSeconds(int64_t s) {
  // Rounds down for negative values too, so rest stays within 0 to 86399. For s = -1, days is -1
  // and rest is 86399, which gives 1969-12-31 23:59:59.
  const int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  const int64_t rest = s - days * 86400;
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(rest / 3600),
          static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60)};
}

DateTime DeviceClock::now() const {
  if (!base_ && !machineBase_) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    machineBase_ = toSeconds({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec});
  }
  const int64_t base = base_ ? *base_ : *machineBase_;
  // Frame times are sums of binary fractions: a whole second must not read as 0.999... s.
  return fromSeconds(base + static_cast<int64_t>(std::floor(elapsed_ + 1e-9)));
}

void DeviceClock::set(const DateTime& local) {
  base_ = toSeconds(local);
  // Time gathered before this moment must not count: without the reset, a clock set to 10:00:00
  // after 50 seconds would read 10:00:50.
  elapsed_ = 0;
}

std::optional<DateTime> DeviceClock::parse(std::string_view text) {
  // The whole text must be one of the three forms: trailing words ("10:00 pm") are a mistake,
  // not something to drop. %n records how far each form reached.
  DateTime t;
  t.hour = t.minute = t.second = 0;
  int dateEnd = -1, minuteEnd = -1, secondEnd = -1;
  const std::string s(text);
  const int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%n %2d:%2d%n:%2d%n", &t.year, &t.month, &t.day, &dateEnd,
                            &t.hour, &t.minute, &minuteEnd, &t.second, &secondEnd);
  // %n adds nothing to n, so 3, 5 and 6 fields tell the three forms apart. "2024-05-01 10" yields
  // 4 and is refused through -1.
  const int end = n == 3 ? dateEnd : n == 5 ? minuteEnd : n == 6 ? secondEnd : -1;
  if (end != static_cast<int>(s.size())) return std::nullopt;
  const year_month_day ymd{year{t.year}, month{static_cast<unsigned>(t.month)},
                           day{static_cast<unsigned>(t.day)}};
  if (!ymd.ok() || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
      t.second > 59)
    return std::nullopt;
  return t;
}

std::string DeviceClock::format(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

}  // namespace sniper::engine
