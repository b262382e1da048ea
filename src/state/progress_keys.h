#pragma once
// The progress store's keys and the scene names: everything one scene decides and a later
// scene needs passes through these. A key never written reads as 0 or "" unless the reader
// names another default; flags are set only when they read exactly 1.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/named_enum.h"

namespace sniper {

// Mission kind. The member's name is the kind's progress key.
SNIPER_ENUM(LevelType, MainStory, DailyMissions, TrainingLevels)
// "MainStory", "DailyMissions" or "TrainingLevels"; "" for a value outside the kinds.
std::string_view progressKey(LevelType kind);

namespace keys {
// The mission to play, written by the front end just before a mission scene loads.
inline constexpr std::string_view LevelType = "LevelType";
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view Info = "Info";
inline constexpr std::string_view Points = "Points";
inline constexpr std::string_view P_Type = "P_Type";    // gun kind carried, 0-based
inline constexpr std::string_view P_Level = "P_Level";  // its variant
inline constexpr std::string_view G_Type = "G_Type";    // gun kind required, 0-based
inline constexpr std::string_view G_Lvl = "G_Lvl";      // variant required
inline constexpr std::string_view S_Name = "S_Name";    // 1 while visiting the shop on the way to a mission
// The gun the player chose in the shop, which the story's gun check uses: a daily or training
// mission lends its own gun in "P_Type"/"P_Level" for that mission only.
inline constexpr std::string_view Own_Type = "Own_Type";
inline constexpr std::string_view Own_Level = "Own_Level";

// Progress and one-time events.
inline constexpr std::string_view MainStory = "MainStory";
inline constexpr std::string_view DailyMissions = "DailyMissions";
inline constexpr std::string_view TrainingLevels = "TrainingLevels";
inline constexpr std::string_view D_Mission = "D_Mission";
inline constexpr std::string_view Date = "Date";
inline constexpr std::string_view Tutorial = "Tutorial";
inline constexpr std::string_view PlayerName = "PlayerName";
inline constexpr std::string_view Started = "Started";
inline constexpr std::string_view Language = "Language";
inline constexpr std::string_view CurrentQuest = "CurrentQuest";
inline constexpr std::string_view Wins = "Wins";                  // missions won, of every kind
inline constexpr std::string_view RatingAsked = "RatingAsked";    // 1 once the rating request was shown

// Written and kept for stored data's sake, though nothing reads them; "Unlock" is only read.
inline constexpr std::string_view FreeMode = "FreeMode";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view World = "World";
inline constexpr std::string_view Scene = "Scene";
inline constexpr std::string_view demo = "demo";
inline constexpr std::string_view setTexture = "setTexture";
inline constexpr std::string_view Unlock = "Unlock";

// Key families: a prefix followed by a number ("info3", "ID_14", "Pack2").
inline constexpr std::string_view infoPrefix = "info";
inline constexpr std::string_view PackPrefix = "Pack";
inline constexpr std::string_view ImageNamePrefix = "ImageName_";
inline constexpr std::string_view ImageclickPrefix = "Imageclick_";
inline constexpr std::string_view storeLinkPrefix = "storeLink";
inline constexpr std::string_view imgLinkPrefix = "imgLink";
inline constexpr std::string_view IDPrefix = "ID_";
inline constexpr std::string_view SailorsHat = "SailorsHat";
inline constexpr std::string_view F_Buy = "F_Buy";

// "<prefix><number>", the way every key family is spelled.
std::string numbered(std::string_view prefix, int number);
}  // namespace keys

namespace scenes {
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view StuntsSelection = "StuntsSelection";
inline constexpr std::string_view CityLevelSelection = "CityLevelSelection";
inline constexpr std::string_view JungleLevelSelection = "JungleLevelSelection";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view GamePlay = "GamePlay";
}  // namespace scenes

// The currency the coin wallet keeps the player's coins under.
inline constexpr std::string_view kCoinCurrency = "coins";

}  // namespace sniper
