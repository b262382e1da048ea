#pragma once
// The texts the mission screen shows: the countdown and the name of a mission's target.
#include <string>
#include <string_view>

namespace sniper {

// The countdown as the timer panel shows it: "0", the minutes, ":" (":0" below ten seconds),
// the seconds. 90 s read "01:30", 5 s "00:05", ten minutes and more "010:00".
std::string countdownText(float seconds);
// The time-out text, once the countdown has run down.
inline constexpr std::string_view kCountdownOver = "00 : 00";

// Why a mission was lost, as the failure panel says it.
inline constexpr std::string_view kFailedTimeUp = "Time is up.";
inline constexpr std::string_view kFailedInnocentHit = "An innocent was hit.";
inline constexpr std::string_view kFailedPlayerDown = "You were taken down.";

// The target's name of mission `number` of kind `kind` (a LevelType code): a name per
// main-story and daily mission, "Target" for every other mission.
std::string_view targetName(int kind, int number);

}  // namespace sniper
