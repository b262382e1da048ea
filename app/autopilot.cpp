#include "autopilot.h"

#include <cmath>
#include <stdexcept>

#include "frontend/extra_info_inside_game.h"
#include "mission/quest_manager.h"
#include "platform/engine/transform.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/iron_sights.h"
#include "platform/kits/non_player_character.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon.h"
#include "platform/kits/weapon_shot.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/store/coin_wallet.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "world/target_object.h"

namespace sniper::app {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr double kReadingSeconds = 1.5;  // looking at the briefing before confirming it
constexpr double kReactionSeconds = 0.3; // from choosing the aim point to pulling the trigger
constexpr double kBoltSeconds = 0.8;     // between two shots
constexpr double kReloadSeconds = 1.5;
constexpr double kLookSeconds = 0.1;    // two looks further apart than this are not compared
constexpr double kShakyChance = 0.15;    // a shot that goes high
constexpr double kGiveUpSeconds = 3600;  // of game time, or an hour of real time, without an end

// Where a shot at an object goes: the centre of its first collider, else its position.
Vec3 centreOf(const GameObject& obj) {
  if (const auto* collider = obj.getComponentInChildren<physics::Collider>()) {
    const engine::Transform& t = collider->gameObject().transform();
    return t.transformPoint(collider->shapeDesc().center);
  }
  return obj.transform().position();
}

// A character is aimed at by its head when it has one.
const GameObject& aimPartOf(const GameObject& target) {
  if (const GameObject* head = target.find("Head"); head && head->activeInHierarchy()) return *head;
  return target;
}

bool enemyCharacter(engine::Runtime& rt, const kits::CharacterDamage& cd) {
  const auto* npc = cd.gameObject().getComponent<kits::NonPlayerCharacter>();
  return !cd.dead() && npc && npc->enabled() && kits::combatSettings(rt).isEnemyFaction(npc->faction());
}

bool liveTarget(const TargetObject& t) {
  if (t.isVehicle) return t.VehicleType == NPCType::Gangster && !t.detonated;
  return !t.IsHuman && !t.isHit;  // a board
}

std::string metres(float distance) { return std::to_string(static_cast<int>(std::lround(distance))) + " m"; }

// "objective: 3 x Hot Air Balloon in 02:00", as the target counter and countdown show it.
std::string objective(const QuestManager& qm) {
  std::string line = "objective: ";
  const ui::Text* name = qm.TargetPnl && qm.TargetPnl->childCount() > 0
                             ? qm.TargetPnl->child(0).getComponent<ui::Text>()
                             : nullptr;
  if (qm.KillsInLevel > 0) line += std::to_string(qm.KillsInLevel) + " x " + (name ? name->text() : "Target");
  else line += "down a board";
  if (qm.TimeToComplete > 0 && qm.TimerText) line += " in " + qm.TimerText->text();
  return line;
}

}  // namespace

Autopilot::Autopilot(engine::Runtime& rt, Narrator say) : rt_(rt), say_(std::move(say)) {}

void Autopilot::step() { rt_.step(); }

bool Autopilot::active(const engine::Ref<GameObject>& panel) const {
  return panel && panel->activeInHierarchy();
}

void Autopilot::press(const std::string& path) {
  GameObject* obj = rt_.findByPath(path);
  auto* button = obj ? obj->getComponent<ui::Button>() : nullptr;
  if (!button || !button->click()) throw std::runtime_error("the button " + path + " cannot be pressed");
}

Autopilot::Deadline Autopilot::deadline() const {
  return {now() + kGiveUpSeconds, rt_.time().realtime() + kGiveUpSeconds};
}

bool Autopilot::past(const Deadline& d) const { return now() > d.game || rt_.time().realtime() > d.real; }

void Autopilot::waitFor(const std::function<bool()>& done, const char* what) {
  const Deadline end = deadline();
  while (!done()) {
    if (past(end)) throw std::runtime_error(std::string("gave up waiting for ") + what);
    step();
  }
}

MissionResult Autopilot::playMission() {
  QuestManager* qm = QuestManager::ins(rt_).get();
  if (!qm) throw std::runtime_error("the scene " + rt_.sceneName() + " has no mission controller");
  waitFor([&] { return active(qm->InstructionPanel); }, "the briefing");
  if (qm->inCutScene) say_("cut scene");
  say_("briefing: \"" + qm->lvl_ins + "\"");
  const double confirmAt = now() + kReadingSeconds;
  waitFor([&] { return now() >= confirmAt; }, "the end of the briefing");
  press("/PopUps/InstructionPanel/OkBtn");
  say_(objective(*qm) + "; scope up");
  if (auto* sights = rt_.findObjectOfType<kits::IronSights>()) sights->zoom(true);

  kills_ = 0;
  reward_ = qm->RewardScore;
  aiming_ = false;
  nextShot_ = now() + kReactionSeconds;
  bulletCam_ = false;
  lastSeen_.clear();
  const Deadline end = deadline();
  for (;;) {
    if (past(end)) throw std::runtime_error("the mission did not end");
    tellKills(*qm);
    if (active(qm->SuccessPanel) || active(qm->RateUsPanel)) {
      const int paid = qm->RewardScore;
      say_("mission completed: " + std::to_string(paid) + " coins (balance " + std::to_string(rt_.wallet().balance()) + ")");
      press(active(qm->SuccessPanel) ? "/PopUps/SuccessPanel/nextLevelBtn" : "/PopUps/RateUsPanel/NextBtn");
      return {MissionOutcome::Completed, paid};
    }
    if (active(qm->FailurePanel)) {
      say_("mission failed: " + (qm->FailReasonText ? qm->FailReasonText->text() + " " : std::string()) +
           std::to_string(qm->consolation()) + " coins for trying");
      press("/PopUps/FailurePanel/RetryBtn");
      return {MissionOutcome::Failed, qm->consolation()};
    }
    answerOffers(*qm);
    const auto* player = rt_.findObjectOfType<kits::PlayerController>();
    const bool inFlight = player && player->bulletInAction();
    if (inFlight && !bulletCam_) say_("bullet camera: slow motion, riding the bullet to the " + lastStruck_);
    bulletCam_ = inFlight;
    if (active(qm->GameBtns) && !qm->isCompleted && !inFlight) aimAndFire(*qm);
    step();
  }
}

void Autopilot::tellKills(QuestManager& qm) {
  if (qm.enemyDead > kills_) {
    say_("kill " + std::to_string(qm.enemyDead) + "/" + std::to_string(qm.KillsInLevel) + ": " + lastStruck_ + " at " +
         metres(shotDistance_) + ", +" +
         std::to_string(qm.RewardScore - reward_) + " coins");
  } else if (qm.RewardScore > reward_) {
    say_("+" + std::to_string(qm.RewardScore - reward_) + " coins for the " + lastStruck_);
  }
  kills_ = qm.enemyDead;
  reward_ = qm.RewardScore;
}

void Autopilot::answerOffers(QuestManager& qm) {
  const auto* tips = rt_.findObjectOfType<extraInfoInsideGame>();
  if (tips && active(tips->infoPnl)) {
    say_("tip: \"" + (tips->InfoField ? tips->InfoField->text() : std::string()) + "\"");
    press(tips->infoPnl->path() + "/CloseBtn");
  } else if (active(qm.RevivePanel)) {
    const bool canPay = rt_.wallet().balance() >= QuestManager::kRevivalPrice;
    say_(canPay ? "revived for 1000 coins" : "declines the revival");
    press(canPay ? "/PopUps/RevivePanel/CoinsBtn" : "/PopUps/RevivePanel/DeclineBtn");
  } else if (active(qm.GetTimePnl)) {
    say_("time is up; declines the extra time");
    press("/PopUps/GetTimePnl/DeclineBtn");
  }
}

// Targets of the running level, the one nearest the player first.
GameObject* Autopilot::pickTarget(QuestManager& qm) {
  if (!qm.Level) return nullptr;
  const Vec3 eye = qm.Player ? qm.Player->transform().position() : Vec3{0};
  GameObject* best = nullptr;
  float bestDistance = 0;
  auto consider = [&](GameObject& obj) {
    const float d = engine::distance(eye, obj.transform().position());
    if (!best || d < bestDistance) {
      best = &obj;
      bestDistance = d;
    }
  };
  for (TargetObject* t : qm.Level->getComponentsInChildren<TargetObject>())
    if (liveTarget(*t) && clearShot(t->gameObject(), centreOf(t->gameObject()))) consider(t->gameObject());
  for (kits::CharacterDamage* cd : qm.Level->getComponentsInChildren<kits::CharacterDamage>())
    if (enemyCharacter(rt_, *cd) && clearShot(cd->gameObject(), centreOf(aimPartOf(cd->gameObject()))))
      consider(cd->gameObject());
  return best;
}

// Nothing but the target itself lies on the way from the gun to the point.
bool Autopilot::clearShot(GameObject& target, Vec3 point) const {
  const auto* player = rt_.findObjectOfType<kits::PlayerController>();
  const kits::Weapon* weapon = player ? player->weapon() : nullptr;
  if (!weapon) return false;
  const Vec3 eye = kits::aimingCamera(*weapon).transform().position();
  const Vec3 way = point - eye;
  const float length = engine::distance(point, eye);
  if (length <= 0 || length > weapon->range()) return false;
  const auto hit = rt_.service<physics::PhysicsWorld>().raycast(eye, way / length, length + 1,
                                                                kits::combatSettings(rt_).shotLayers(),
                                                                physics::TriggerQuery::Ignore);
  return hit && hit->gameObject && (hit->gameObject == &target || hit->gameObject->isChildOf(target));
}

void Autopilot::aimAndFire(QuestManager& qm) {
  if (!aiming_) {
    if (now() < nextShot_) return;
    GameObject* target = pickTarget(qm);
    if (!target) return;
    // Two looks a frame apart tell how it moves.
    const Vec3 seen = centreOf(aimPartOf(*target));
    Sighting& sighting = lastSeen_[target];
    const Sighting before = sighting;
    sighting = {seen, now()};
    const double since = now() - before.at;
    if (before.at <= 0 || since <= 0 || since > kLookSeconds) return;
    const Vec3 velocity = (seen - before.position) / static_cast<float>(since);
    aim_ = {engine::refTo(target), seen + velocity * static_cast<float>(kReactionSeconds), now() + kReactionSeconds, false};
    if (rt_.random().range(0.0f, 1.0f) < kShakyChance) {
      aim_.shaky = true;
      aim_.point += Vec3{rt_.random().range(-1.5f, 1.5f), rt_.random().range(3.0f, 5.0f), 0};
    }
    aiming_ = true;
    return;
  }
  if (now() < aim_.fireAt) return;
  aiming_ = false;
  if (!aim_.target) return;
  fire(aim_);
}

void Autopilot::fire(Aim aim) {
  auto* player = rt_.findObjectOfType<kits::PlayerController>();
  kits::Weapon* weapon = player ? player->weapon() : nullptr;
  if (!weapon) return;
  if (weapon->roundsLeft() <= 0) {
    weapon->reload();
    nextShot_ = now() + kReloadSeconds;
    return;
  }
  GameObject& target = *aim.target;
  lastStruck_ = target.name();
  shotDistance_ = engine::distance(kits::aimingCamera(*weapon).transform().position(), aim.point);
  kits::aimAt(*weapon, aim.point);
  const kits::ShotResult shot = kits::shoot(*weapon);
  nextShot_ = now() + kBoltSeconds;
  const bool struck = shot.hit && shot.hit->gameObject &&
                      (shot.hit->gameObject == &target || shot.hit->gameObject->isChildOf(target));
  if (!struck) {
    say_(aim.shaky ? "the hand shakes: the shot at the " + lastStruck_ + " goes high" : "misses the " + lastStruck_);
    return;
  }
  const auto* board = target.getComponent<TargetObject>();
  if (board && !board->isVehicle && board->isHit) say_("board down at " + metres(shotDistance_) + ": " + lastStruck_);
}

}  // namespace sniper::app
