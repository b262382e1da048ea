/*
 * Turns mission state into screen text: a time in seconds into minutes and seconds, and a
 * mission's kind and number into its target name.
 */
#include "mission/mission_texts.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "state/progress_keys.h"

namespace sniper {

namespace {

constexpr std::string_view kTarget = "Target";

constexpr std::array<std::string_view, 32> kMainStoryTargets = {
    "White Sedan", "Hot Air Balloon", "Oil Tanker",   "Taxi",        "Helicopter", "Police Car",  "Cargo Truck",
    "Supercar",    "Gangster SUV",    "Bombed Vehicles", "Pickup Truck", "Airship", "Police Heli", "Vehicles",
    "Cargo Truck", "Night Taxi", "Helicopter", "Rooftop Guards", "Supercar", "Airship", "Night Convoy",
    "The Lieutenant", "Police Car", "Hot Air Balloon", "Night Docks", "Helicopter", "Oil Tanker", "Airship",
    "Night Race", "Quarry Guards", "Last Convoy", "The Boss"};

constexpr std::array<std::string_view, 7> kDailyTargets = {"Supercar",    "Helicopter",      "Airship", "Taxi",
                                                           "Cargo Truck", "Hot Air Balloon", "Bus"};

template <size_t N>
std::string_view pick(const std::array<std::string_view, N>& names, int number) {
  // Numbers count from 0, so the seven daily names answer 0 to 6, and 7 or -1 gives the fallback
  // name.
  return number >= 0 && static_cast<size_t>(number) < N ? names[static_cast<size_t>(number)] : kTarget;
}

}  // namespace

std::string countdownText(float seconds) {
  const double t = seconds;
  // Both parts are rounded down: 65.9 s gives 1 minute and 5 seconds, shown as "01:05".
  const double minutes = std::floor(t / 60);
  const double secs = std::floor(std::fmod(t, 60));
  // Printed as whole numbers from doubles: any float of time fits without overflow.
  char text[96];
  // The largest float divided by 60 has 37 digits before the point, so the 96 bytes hold any
  // finite time.
  std::snprintf(text, sizeof text, "0%.0f%s%.0f", minutes, secs < 10 ? ":0" : ":", secs);
  return text;
}

std::string_view targetName(int kind, int number) {
  if (kind == static_cast<int>(LevelType::MainStory)) return pick(kMainStoryTargets, number);
  if (kind == static_cast<int>(LevelType::DailyMissions)) return pick(kDailyTargets, number);
  return kTarget;
}

}  // namespace sniper
