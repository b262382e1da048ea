#include "world/arrow.h"

namespace sniper {

void Arrow::onStart() {
  Quests = engine::Ref<QuestManager>(QuestManager::ins(runtime()));
  counter = 0;
}

void Arrow::bind(engine::TypeBuilder<Arrow>& t) {
  t.field("counter", &Arrow::counter).field("Quests", &Arrow::Quests).field("temp", &Arrow::temp);
}

SNIPER_REGISTER_COMPONENT(Arrow)

}  // namespace sniper
