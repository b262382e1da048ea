/*
 * Binds the fields of the four mission records to the engine's record builder. The three mission
 * kinds bind their own fields first and then share one template for the conditions, while the
 * cut-scene record has none.
 */
#include "mission/mission_records.h"

namespace sniper {

namespace {

// The conditions every kind of mission record carries after its own fields.
template <class R>
void bindConditions(engine::RecordBuilder<R>& r) {
  using Self = R;
  r.field(SNIPER_M(SpareRounds)).field(SNIPER_M(Wind)).field(SNIPER_M(Night));
}

}  // namespace

void LevelInfo::bind(engine::RecordBuilder<LevelInfo>& r) {
  using Self = LevelInfo;
  r.field(SNIPER_M(Level))
      .field(SNIPER_M(Track))
      .field(SNIPER_M(EnemyKillInLevel))
      .field(SNIPER_M(TimeToComplete));
  bindConditions(r);
  // Only the story record has this member, so it is bound here and not in the shared template,
  // which must compile for the daily and training records too.
  r.field(SNIPER_M(ChapterEnd));
}

void DailyMissions::bind(engine::RecordBuilder<DailyMissions>& r) {
  using Self = DailyMissions;
  r.field(SNIPER_M(Level))
      .field(SNIPER_M(Track))
      .field(SNIPER_M(EnemyKillInLevel))
      .field(SNIPER_M(TimeToComplete));
  bindConditions(r);
}

void HuntingMissions::bind(engine::RecordBuilder<HuntingMissions>& r) {
  using Self = HuntingMissions;
  r.field(SNIPER_M(Level))
      .field(SNIPER_M(EnemyKillInLevel))
      .field(SNIPER_M(TimeToComplete));
  bindConditions(r);
}

void cutSceneManager::bind(engine::RecordBuilder<cutSceneManager>& r) {
  using Self = cutSceneManager;
  r.field(SNIPER_M(ForLevelType))
      .field(SNIPER_M(UseInLevel))
      .field(SNIPER_M(CutScene));
}

}  // namespace sniper
