#pragma once
// The exit codes of the `sniper` commands (the README lists them, and each command's --help
// lists its own).
namespace sniper::app {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;         // a step failed, the demo could not go on, a check found mistakes
inline constexpr int kExitUsage = 2;           // a usage mistake, a malformed script, a bad setting
inline constexpr int kExitStoreUnavailable = 3;  // the data folder cannot be opened
inline constexpr int kExitUnsaved = 4;         // the game ended with progress it could not save
// A stop signal ends a command with 128 + the signal: 130 for SIGINT, 143 for SIGTERM.

}  // namespace sniper::app
