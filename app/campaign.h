#pragma once
// What the front end offers the player of the default content, as the demo's autopilot needs
// it to play without the menus: each mission's briefing, reward and required gun (as the
// level-selection screen writes them) and each gun variant's price (as the gun shop sells it).
// The mission scene itself knows none of this: it reads the keys the front end writes.
#include <array>
#include <string>
#include <string_view>

namespace sniper::app {

struct MissionOffer {
  std::string_view briefing;
  int reward;    // coins paid on completion, before the points of the kills
  int gunKind;   // 0-based: AWP, SVD, Barrett
  int gunLevel;  // the lowest variant the mission accepts
};

inline constexpr std::array<std::string_view, 3> kGunNames{"AWP", "SVD", "Barrett"};

// The ownership key of a gun variant, the name of its texture: "SVD 1".
inline std::string gunKey(int kind, int level) {
  return std::string(kGunNames.at(static_cast<size_t>(kind))) + " " + std::to_string(level);
}

// Shop prices by kind and variant. "AWP 0" and "SVD 0" come with the game: the shop hands
// them over on its first opening.
inline constexpr int kGunPrices[3][3] = {{0, 600, 1200}, {0, 1800, 2400}, {2800, 3400, 5000}};

inline constexpr std::array<MissionOffer, 14> kMainStory{{
    {"Two white sedans carry the gang's cash. Stop both; spare the bus.", 300, 0, 0},
    {"The gang's lookouts ride three balloons over the festival. Bring them down.", 350, 0, 0},
    {"Ride along the coast road and stop the two stolen oil tankers.", 400, 0, 0},
    {"Three taxis run the gang's errands downtown. Leave the family cars alone.", 500, 0, 1},
    {"Two helicopters watch the harbour for the gang. Ground them.", 600, 0, 1},
    {"Three crooked police cars patrol the boulevard. The bus is full of people.", 800, 0, 2},
    {"Two cargo trucks haul stolen goods along the quarry track.", 1100, 1, 0},
    {"Two supercars race the ring road with the boss's money.", 1300, 1, 1},
    {"The gang's SUVs circle the warehouses; their guards stand on the roofs.", 1500, 1, 1},
    {"Three parked cars are wired with bombs. Blow them before the market opens.", 1700, 1, 2},
    {"Three pickups tear round the dirt track. End the race.", 2000, 2, 0},
    {"Two airships drift over the city with the gang's cargo.", 2200, 2, 0},
    {"A police helicopter in the gang's pay hunts you. Shoot it down.", 2500, 2, 1},
    {"Ride the highway past the gang's convoy and stop all four vehicles.", 3000, 2, 1},
}};

// Daily and training missions: the level-selection screen hands the player the mission's
// own gun for them.
inline constexpr std::array<MissionOffer, 14> kDaily{{
    {"Today's challenge: a supercar on the ring road.", 500, 1, 1},
    {"Today's challenge: a helicopter over the bay.", 500, 0, 2},
    {"Today's challenge: an airship above the stadium.", 600, 2, 0},
    {"Today's challenge: two taxis, and a family car that must get home.", 500, 0, 1},
    {"Today's challenge: two cargo trucks on the quarry track.", 600, 1, 1},
    {"Today's challenge: two balloons at the fair.", 500, 0, 0},
    {"Today's challenge: ride the coast road and stop the gang's bus.", 600, 1, 0},
    {"Today's challenge: three gangsters on the rooftops.", 600, 0, 0},
    {"Today's challenge: two police cars among the people's cars.", 600, 0, 2},
    {"Today's challenge: the range at dawn. Down any board.", 400, 0, 0},
    {"Today's challenge: two pickups on the dirt track.", 700, 2, 0},
    {"Today's challenge: a gang meeting: an SUV and two bodyguards.", 700, 1, 1},
    {"Today's challenge: two helicopters over the harbour.", 700, 1, 1},
    {"Today's challenge: a mixed convoy of three.", 800, 2, 1},
}};

inline constexpr std::array<MissionOffer, 3> kTraining{{
    {"The near range: down a board at 40 metres.", 200, 0, 0},
    {"The far range: down a board at 90 metres.", 250, 1, 0},
    {"Moving targets: stop both carts on the rails.", 300, 0, 1},
}};

}  // namespace sniper::app
