#pragma once
// Small helpers the world's components share when they touch the mission controller's panels
// and counters: optional panels are tested for presence, and the reward never wraps.
#include "mission/quest_manager.h"
#include "mission/saturating.h"

namespace sniper::world {

inline void show(const engine::Ref<engine::GameObject>& panel, bool visible) {
  if (engine::GameObject* o = panel.get()) o->setActive(visible);
}

inline bool shown(const engine::Ref<engine::GameObject>& panel) {
  const engine::GameObject* o = panel.get();
  return o && o->activeInHierarchy();
}

inline void addPoints(QuestManager& qm, int points) { qm.RewardScore = saturatingAdd(qm.RewardScore, points); }

// The controller a component names, else the scene's shared one.
inline engine::Ref<QuestManager> missionController(engine::Runtime& rt, const engine::Ref<QuestManager>& set) {
  return set ? set : engine::Ref<QuestManager>(QuestManager::ins(rt));
}

}  // namespace sniper::world
