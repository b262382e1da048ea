#include "autopilot.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "frontend/extra_info_inside_game.h"
#include "mission/quest_manager.h"
#include "platform/engine/transform.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/non_player_character.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon.h"
#include "platform/kits/weapon_shot.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/store/coin_wallet.h"
#include "platform/ui/text.h"
#include "view/night_vission_controller.h"
#include "world/target_object.h"

namespace sniper::app {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr double kReadingSeconds = 1.5;  // looking at the briefing before confirming it
constexpr double kReactionSeconds = 0.3; // from choosing the aim point to pulling the trigger
constexpr double kBoltSeconds = 0.8;     // between two shots
constexpr double kLookSeconds = 0.1;     // two looks further apart than this are not compared
constexpr float kShakyChance = 0.15f;    // a shot that goes high
constexpr double kGiveUpSeconds = 3600;  // of game time, or an hour of real time, without an end
constexpr double kVideoSeconds = 2;      // of real time for a rewarded video to pay

constexpr const char* kOkButton = "/PopUps/InstructionPanel/OkBtn";
constexpr const char* kReloadButton = "/Canvas/GameBtns/ReloadBtn";
constexpr const char* kNightVisionButton = "/Canvas/GameBtns/NV_Btn";

// Where a shot at an object goes: the centre of its first collider, else its position.
Vec3 centreOf(const GameObject& obj) {
  // The shape's centre is in the collider's local space, so it goes through the transform of the
  // object that carries the collider, which may be a child of obj.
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

// A character without an enabled NonPlayerCharacter is never a target, and neither is a dead one,
// so pickTarget moves on after a kill.
bool enemyCharacter(engine::Runtime& rt, const kits::CharacterDamage& cd) {
  const auto* npc = cd.gameObject().getComponent<kits::NonPlayerCharacter>();
  return !cd.dead() && npc && npc->enabled() && kits::combatSettings(rt).isEnemyFaction(npc->faction());
}

bool liveTarget(const TargetObject& t) {
  // A vehicle is judged by its type and by whether it has blown up. isHit is not looked at here,
  // so a vehicle that was hit but not detonated stays a target.
  if (t.isVehicle) return t.VehicleType == NPCType::Gangster && !t.detonated;
  // Objects marked IsHuman are refused here; characters reach pickTarget through their
  // CharacterDamage instead.
  return !t.IsHuman && !t.isHit;  // a board
}

// What is left of a target: its hit points, a character's or a target object's.
float healthOf(const GameObject& target) {
  if (const auto* character = target.getComponent<kits::CharacterDamage>()) return character->hitPoints();
  if (const auto* t = target.getComponent<TargetObject>()) return t->hitPoints;
  return 0;
}

// Rounds to the nearest metre: 41.6 becomes "42 m".
std::string metres(float distance) { return std::to_string(static_cast<int>(std::lround(distance))) + " m"; }


// "objective: 3 x Hot Air Balloon in 02:00", as the target counter and countdown show it.
std::string objective(const QuestManager& qm) {
  std::string line = "objective: ";
  // The target's name is the text on the first child of the counter panel; without a panel, child
  // or text the line says "Target".
  const ui::Text* name = qm.TargetPnl && qm.TargetPnl->childCount() > 0
                             ? qm.TargetPnl->child(0).getComponent<ui::Text>()
                             : nullptr;
  // A level with no kill count is worded as a range mission.
  if (qm.KillsInLevel > 0) line += std::to_string(qm.KillsInLevel) + " x " + (name ? name->text() : "Target");
  else line += "down a board";
  if (qm.TimeToComplete > 0 && qm.TimerText) line += " in " + qm.TimerText->text();
  return line;
}

std::string conditions(const kits::Weapon* gun) {
  if (!gun) return "";
  std::string said;
  if (gun->sightRange() > 0) said += "; night: night vision needed";
  if (const float wind = glm::length(gun->wind()); wind > 0) said += "; wind " + std::to_string(std::lround(wind)) + " m/s";
  return said;
}

}  // namespace

Autopilot::Autopilot(StepDriver& driver, Narrator say, uint64_t seed)
    : driver_(driver), rt_(driver.runtime()), say_(std::move(say)), hand_(seed ^ 0x70696c6f74ULL) {}

double Autopilot::now() const { return rt_.time().time(); }

kits::Weapon* Autopilot::heldGun() const { return player_ ? player_->weapon() : nullptr; }

bool Autopilot::past(double deadline) const { return now() > deadline; }

void Autopilot::waitFor(const std::function<bool()>& done, const char* what) {
  const double game = now() + kGiveUpSeconds, real = rt_.time().realtime() + kGiveUpSeconds;
  while (!done()) {
    if (now() > game || rt_.time().realtime() > real) throw std::runtime_error(std::string("gave up waiting for ") + what);
    step();
  }
}

MissionResult Autopilot::playMission() {
  QuestManager* qm = QuestManager::ins(rt_).get();
  if (!qm) throw std::runtime_error("the scene " + rt_.sceneName() + " has no mission controller");
  waitFor([&] { return driver_.shown("/PopUps/InstructionPanel"); }, "the briefing");
  if (qm->inCutScene) say_("cut scene");
  say_("briefing: \"" + qm->lvl_ins + "\"");
  const double confirmAt = now() + kReadingSeconds;
  waitFor([&] { return now() >= confirmAt; }, "the end of the briefing");
  driver_.press(kOkButton);
  step();  // the gun is in hand a frame after the briefing
  // What the mission scene holds, looked up once: the autopilot looks at them every frame.
  player_ = engine::refTo(rt_.findObjectOfType<kits::PlayerController>());
  tips_ = engine::refTo(rt_.findObjectOfType<extraInfoInsideGame>());
  kits::Weapon* gun = heldGun();
  camera_ = gun ? engine::refTo(&kits::aimingCamera(*gun)) : engine::Ref<GameObject>();
  say_(objective(*qm) + conditions(gun) + "; scope up");
  driver_.act(app::step("zoom", "in"));

  const double started = now();
  kills_ = 0;
  reward_ = qm->RewardScore;
  shots_ = hits_ = 0;
  aiming_ = false;
  nextShot_ = now() + kReactionSeconds;
  bulletCam_ = false;
  lastSeen_.clear();
  const double giveUp = now() + kGiveUpSeconds;
  for (;;) {
    if (past(giveUp)) throw std::runtime_error("the mission did not end");
    tellKills(*qm);
    if (driver_.shown("/PopUps/SuccessPanel") || driver_.shown("/PopUps/FailurePanel")) {
      MissionResult result;
      result.shots = shots_;
      result.hits = hits_;
      result.kills = std::max(qm->enemyDead, 1);
      result.seconds = now() - started;
      return leave(*qm, result);
    }
    answerOffers();
    const bool inFlight = player_ && player_->bulletInAction();
    if (inFlight && !bulletCam_) say_("bullet camera: slow motion, riding the bullet to the " + lastStruck_);
    bulletCam_ = inFlight;
    if (driver_.shown("/Canvas/GameBtns") && !qm->isCompleted && !inFlight) aimAndFire(*qm);
    step();
  }
}

// The outcome panel: the one video of the game doubles a reward, the rating request is
// answered, the story-complete panel read; then the way out.
MissionResult Autopilot::leave(QuestManager& qm, MissionResult result) {
  if (driver_.shown("/PopUps/FailurePanel")) {
    const std::string reason = qm.FailReasonText ? qm.FailReasonText->text() : "";
    say_("mission failed: " + reason + " " + std::to_string(qm.consolation()) + " coins for trying");
    driver_.press("/PopUps/FailurePanel/RetryBtn");
    result.outcome = MissionOutcome::Failed;
    result.coinsPaid = qm.consolation();
    return result;
  }
  result.outcome = MissionOutcome::Completed;
  result.coinsPaid = qm.RewardScore;
  say_("mission completed: " + std::to_string(qm.RewardScore) + " coins (balance " + std::to_string(rt_.wallet().balance()) + ")");
  if (driver_.shown("/PopUps/RateUsPanel")) {
    say_("asked to rate the game: rates it");
    driver_.press("/PopUps/RateUsPanel/RateBtn");
  }
  if (driver_.shown("/PopUps/StoryCompletePanel")) {
    say_("story complete: \"" + (qm.StoryCompletePanel && qm.StoryCompletePanel->find("Message")
                                     ? qm.StoryCompletePanel->find("Message")->getComponent<ui::Text>()->text()
                                     : std::string()) + "\"");
    driver_.press("/PopUps/StoryCompletePanel/CloseBtn");
  }
  if (!videoWatched_ && qm.RewardScore >= reward_ && driver_.shown("/PopUps/SuccessPanel/DblRwrd")) {
    videoWatched_ = true;
    const int before = qm.RewardScore;
    YAML::Node ready;
    ready["network"] = "AdmobRewarded";
    ready["ready"] = true;
    ready["next"] = "finished";
    driver_.act(app::step("ads", ready));
    driver_.press("/PopUps/SuccessPanel/DblRwrd");
    const double until = rt_.time().realtime() + kVideoSeconds;
    while (qm.RewardScore == before && rt_.time().realtime() < until) step();
    if (qm.RewardScore > before) {
      say_("watched a rewarded video: the reward doubles to " + std::to_string(qm.RewardScore) + " coins");
      result.coinsPaid = qm.RewardScore;
    } else {
      say_("no rewarded video to watch");
    }
  }
  driver_.press("/PopUps/SuccessPanel/nextLevelBtn");
  return result;
}

void Autopilot::tellKills(QuestManager& qm) {
  if (qm.enemyDead > kills_) {
    say_("kill " + std::to_string(qm.enemyDead) + "/" + std::to_string(qm.KillsInLevel) + ": " + lastStruck_ + " at " +
         metres(shotDistance_) + ", +" + std::to_string(qm.RewardScore - reward_) + " coins");
  } else if (qm.RewardScore > reward_) {
    say_("+" + std::to_string(qm.RewardScore - reward_) + " coins for the " + lastStruck_);
  }
  kills_ = qm.enemyDead;
  reward_ = qm.RewardScore;
}

void Autopilot::answerOffers() {
  const extraInfoInsideGame* tips = tips_.get();
  if (tips && tips->infoPnl && driver_.shown(tips->infoPnl->path())) {
    say_("tip: \"" + (tips->InfoField ? tips->InfoField->text() : std::string()) + "\"");
    driver_.press(tips->infoPnl->path() + "/CloseBtn");
  } else if (driver_.shown("/PopUps/RevivePanel")) {
    const bool canPay = rt_.wallet().balance() >= QuestManager::kRevivalPrice;
    say_(canPay ? "taken down: revived for 1000 coins" : "taken down: declines the revival");
    driver_.press(canPay ? "/PopUps/RevivePanel/CoinsBtn" : "/PopUps/RevivePanel/DeclineBtn");
  } else if (driver_.shown("/PopUps/GetTimePnl")) {
    say_("time is up; declines the extra time");
    driver_.press("/PopUps/GetTimePnl/DeclineBtn");
  }
}

// Targets of the running level: armed men first (they shoot back), then the one nearest the
// player.
GameObject* Autopilot::pickTarget(QuestManager& qm) {
  if (!qm.Level) return nullptr;
  const Vec3 eye = qm.Player ? qm.Player->transform().position() : Vec3{0};
  GameObject* best = nullptr;
  float bestDistance = 0;
  bool bestArmed = false;
  auto consider = [&](GameObject& obj, bool armed = false) {
    const float d = engine::distance(eye, obj.transform().position());
    if (!best || (armed && !bestArmed) || (armed == bestArmed && d < bestDistance)) {
      bestArmed = armed;
      best = &obj;
      bestDistance = d;
    }
  };
  for (TargetObject* t : qm.Level->getComponentsInChildren<TargetObject>())
    if (liveTarget(*t) && clearShot(t->gameObject(), centreOf(t->gameObject()))) consider(t->gameObject());
  for (kits::CharacterDamage* cd : qm.Level->getComponentsInChildren<kits::CharacterDamage>())
    if (enemyCharacter(rt_, *cd) && clearShot(cd->gameObject(), centreOf(aimPartOf(cd->gameObject()))))
      consider(cd->gameObject(), true);
  return best;
}

// Nothing but the target itself lies on the way from the gun to the point, within the gun's
// reach (the range as the full sight sees it: at night night vision is switched on first).
bool Autopilot::clearShot(GameObject& target, Vec3 point) const {
  const kits::Weapon* weapon = heldGun();
  if (!weapon || !camera_) return false;
  const Vec3 eye = camera_->transform().position();
  const Vec3 way = point - eye;
  const float length = engine::distance(point, eye);
  if (length <= 0 || length > weapon->range()) return false;
  const auto hit = rt_.service<physics::PhysicsWorld>().raycast(eye, way / length, length + 1,
                                                                kits::combatSettings(rt_).shotLayers(),
                                                                physics::TriggerQuery::Ignore);
  return hit && hit->gameObject && (hit->gameObject == &target || hit->gameObject->isChildOf(target));
}

// At night: night vision on when it can be, and true while it is.
bool Autopilot::seesInTheDark() {
  const kits::Weapon* gun = heldGun();
  if (!gun || gun->sightRange() <= 0 || gun->nightVision()) return true;
  if (driver_.pressable(kNightVisionButton)) {
    say_("night vision on");
    driver_.press(kNightVisionButton);
    return heldGun() && heldGun()->nightVision();
  }
  return false;
}

void Autopilot::aimAndFire(QuestManager& qm) {
  if (!aiming_) {
    if (now() < nextShot_ || !seesInTheDark()) return;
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
    Vec3 point = seen + velocity * static_cast<float>(kReactionSeconds);
    if (const kits::Weapon* gun = heldGun(); gun && camera_) {
      // Upwind by the drift the shot will take on its way.
      const float way = engine::distance(camera_->transform().position(), point);
      point -= gun->wind() * (way / kits::kBulletSpeed);
    }
    aim_ = {engine::refTo(target), point, now() + kReactionSeconds, false};
    if (uniform(0, 1) < kShakyChance) {
      aim_.shaky = true;
      aim_.point += Vec3{uniform(-1.5f, 1.5f), uniform(3.0f, 5.0f), 0};
    }
    aiming_ = true;
    return;
  }
  if (now() < aim_.fireAt) return;
  aiming_ = false;
  if (aim_.target) fire(aim_);
}

void Autopilot::fire(const Aim& aim) {
  kits::Weapon* weapon = heldGun();
  if (!weapon || weapon->reloading()) return;
  if (weapon->roundsLeft() <= 0) {
    if (weapon->spareRounds() <= 0) return;
    driver_.press(kReloadButton);
    say_("reloads");
    return;
  }
  GameObject& target = *aim.target;
  lastStruck_ = target.name();
  shotDistance_ = camera_ ? engine::distance(camera_->transform().position(), aim.point) : 0;
  const float before = healthOf(target);
  driver_.shoot(aim.point);
  ++shots_;
  nextShot_ = now() + kBoltSeconds;
  // Struck when it lost hit points, or when the bullet camera took the shot over.
  if (!(healthOf(target) < before || (player_ && player_->bulletInAction()))) {
    say_(aim.shaky ? "the hand shakes: the shot at the " + lastStruck_ + " goes high" : "misses the " + lastStruck_);
    return;
  }
  ++hits_;
  const auto* board = target.getComponent<TargetObject>();
  if (board && !board->isVehicle && board->isHit) say_("board down at " + metres(shotDistance_) + ": " + lastStruck_);
}

}  // namespace sniper::app
