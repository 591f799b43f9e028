/*
 * Turns trigger contacts and game time into one enemy's suspicion. Enter and exit events keep a
 * count of characters in view and switch the danger flag; Update grows the timer while the flag is
 * set and drains it otherwise. Once the timer or the distance test trips, a signal goes out, and
 * its handler switches the enemy to the alarm look. Nothing here undoes the found state.
 */
#include "modes/night/BrainNightEnemy.h"

#include "battle/movement/FollowPathController.h"
#include "core/registry/ToolBox.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "services/sound/SoundController.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Entities {

using Plovex::Common::ToolBox;

namespace {
// Indexed by the value of Look, so the order must stay DISABLED, APPEAR, ALARM.
const char* const kTriggers[] = {"disabled", "appear", "alarm"};
// Once nobody is in view the timer rests just above zero, so a new sighting builds on it.
constexpr float kDrainedTimer = 0.001f;
}  // namespace

void BrainNightEnemy::Describe(Engine::TypeBuilder<BrainNightEnemy>& t) {
  t.Base<SignalReceiver>().Field("CorvansCount", &BrainNightEnemy::CorvansCount);
}

void BrainNightEnemy::Awake() {
  dangerTimer = 0;
  // Without registered settings the defaults of the class stay: 2 seconds and a distance of 1.
  if (const auto* settings = ToolBox::Get<Configs::GameSettings>()) {
    dangerTime = settings->NightMissionDangerTime;
    minDistance = settings->NightMissionMinimalDistance;
  }
  followPathController = Owner().GetComponent<Movement::FollowPathController>();
  alarmIndicator = Owner().Find("AlarmIndicator");
  if (Engine::SceneObject* indicator = alarmIndicator.Get())
    alarmAnimator = indicator->GetComponent<Engine::Animator>();
  SetLook(Look::DISABLED);
}

bool BrainNightEnemy::IsPlayerCharacter(const Engine::SceneObject& o) {
  return o.CompareTag("Player") || o.CompareTag("Corvans");
}

void BrainNightEnemy::SetLook(Look look) {
  if (Engine::Animator* a = alarmAnimator.Get()) {
    // A trigger stays set until a transition consumes it, so leftovers are cleared before the new
    // one is set.
    for (const char* trigger : kTriggers) a->ResetTrigger(trigger);
    a->SetTrigger(kTriggers[static_cast<int>(look)]);
  }
  if (Engine::SceneObject* indicator = alarmIndicator.Get()) {
    if (Engine::SceneObject* s = indicator->Find("Suspicious")) s->SetActive(look == Look::APPEAR);
    if (Engine::SceneObject* a = indicator->Find("Alarm")) a->SetActive(look == Look::ALARM);
  }
}

void BrainNightEnemy::OnTriggerEnter(Engine::Collider& other) {
  if (foundPlayer || !IsPlayerCharacter(other.Owner())) return;
  CorvansCount += 1;
  if (ToolBox::Has<Controllers::SoundController>()) ToolBox::Get<Controllers::SoundController>()->PlayFoundCorvan();
  SetLook(Look::APPEAR);
  isDanger = true;
  // A later arrival replaces this one, and leaving the view does not clear it, so FacePlayer still
  // has a target afterwards.
  player = &other.Owner();
}

void BrainNightEnemy::OnTriggerExit(Engine::Collider& other) {
  if (foundPlayer || !IsPlayerCharacter(other.Owner())) return;
  CorvansCount -= 1;
  // With two characters in view, one exit leaves a count of 1 and the danger stays on.
  if (CorvansCount <= 0) {
    CorvansCount = 0;
    SetLook(Look::DISABLED);
    isDanger = false;
  }
}

void BrainNightEnemy::Update() {
  if (foundPlayer) {
    FacePlayer();
    return;
  }
  const float dt = Engine::Time::DeltaTime();
  if (!isDanger) {
    dangerTimer = dangerTimer - dt <= 0 ? kDrainedTimer : dangerTimer - dt;
    return;
  }
  dangerTimer += dt;
  Engine::SceneObject* seen = player.Get();
  const bool tooClose =
      seen != nullptr && Engine::Vector3::Distance(GetTransform().Position(), seen->GetTransform().Position()) < minDistance;
  if (dangerTimer < dangerTime && !tooClose) return;
  dangerTimer = dangerTime;
  // Stops further sightings and timing; the alarm look itself is set in HandleSignal.
  foundPlayer = true;
  if (Movement::FollowPathController* patrol = followPathController.Get()) patrol->ForgetPath();
  ToolBox::Signals().Send(SignalCorvanDetected{});
}

void BrainNightEnemy::FacePlayer() {
  Engine::SceneObject* seen = player.Get();
  if (seen == nullptr) return;
  Engine::Vector3 to = seen->GetTransform().Position() - GetTransform().Position();
  // Dropping the height keeps the enemy upright. A remainder near zero gives no direction, so the
  // old rotation stays.
  to.y = 0;
  if (to.SqrMagnitude() < 1e-6f) return;
  GetTransform().SetRotation(Engine::Quaternion::LookRotation(to));
}

// An enemy that saw nobody also lands here; its player is empty, so FacePlayer leaves its rotation
// alone.
void BrainNightEnemy::HandleSignal(const SignalCorvanDetected&) {
  foundPlayer = true;
  SetLook(Look::ALARM);
}

}  // namespace Corvans::Entities
