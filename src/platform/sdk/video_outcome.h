#pragma once
// What the stand-in networks make of the ads they show: what the player does, chosen in
// advance by a test or a script.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace sniper::sdk {

enum class VideoOutcome {
  Finished,     // watched to the end
  Skipped,      // the player used the skip control
  ClosedEarly,  // the player closed the ad before the end
  Failed,       // the ad could not be played; it is used up and nothing is reported
  Clicked,      // watched to the end, then the player tapped it and left the application
};

constexpr std::array<std::pair<VideoOutcome, std::string_view>, 5> kVideoOutcomeNames = {{
    {VideoOutcome::Finished, "finished"},
    {VideoOutcome::Skipped, "skipped"},
    {VideoOutcome::ClosedEarly, "closed"},
    {VideoOutcome::Failed, "failed"},
    {VideoOutcome::Clicked, "clicked"},
}};

// The outcome spelled `name` ("finished", "skipped", ...), or nothing.
constexpr std::optional<VideoOutcome> videoOutcomeNamed(std::string_view name) {
  for (const auto& [outcome, label] : kVideoOutcomeNames)
    if (label == name) return outcome;
  return std::nullopt;
}

// The outcome's name: "finished", "skipped", ...
constexpr std::string_view videoOutcomeName(VideoOutcome outcome) {
  for (const auto& [o, label] : kVideoOutcomeNames)
    if (o == outcome) return label;
  return "";
}

// True when the outcome earns a rewarded video's reward.
constexpr bool watchedToTheEnd(VideoOutcome o) {
  return o == VideoOutcome::Finished || o == VideoOutcome::Clicked;
}

}  // namespace sniper::sdk
