/*
 * Handles a spot's slides, its health and its broken state. Taking it slides it to the holder at
 * its own height, freeing it slides it back to StartPos, and both share one tween handle. Hits
 * lower the health until the spot breaks, and a repair ends in FreeShelter.
 */
#include "battle/entities/EntityShelterSign.h"

#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Corvans::Entities {

namespace {
const int kCaptured = Engine::Animator::StringToHash("captured");
}

void EntityShelterSign::Describe(Engine::TypeBuilder<EntityShelterSign>& t) {
  using S = EntityShelterSign;
  t.Field("animator", &S::animator)
      .Field("Health", &S::Health)
      .Field("MaxHealth", &S::MaxHealth)
      .Field("IsCaptured", &S::IsCaptured)
      .Field("CaptureEffect", &S::CaptureEffect);
}

void EntityShelterSign::Awake() {
  if (!animator) animator = Owner().GetComponentInChildren<Engine::Animator>(true);
}

void EntityShelterSign::Start() {
  // Capturing or freeing may call this before the engine does; the guard keeps a later call from
  // recording a shifted position as home.
  if (started) return;
  started = true;
  StartPos = GetTransform().Position();
}

void EntityShelterSign::SlideTo(const Engine::Vector3& position) {
  // The earlier slide must end first, or the way out and the way home would both drive the
  // position.
  slide.Kill();
  slide = Engine::Tweens::Move(GetTransform(), position, kSlideTime);
}

void EntityShelterSign::AnimateCaptureShelter(const Engine::Vector3& position) {
  Start();  // taken before its first frame: it stands where it was made
  if (Engine::Animator* a = animator.Get()) a->SetBool(kCaptured, true);
  SlideTo({position.x, StartPos.y, position.z});
  slide.OnComplete([this] {
    if (Engine::ParticleSystem* effect = CaptureEffect.Get()) effect->Play();
  });
}

void EntityShelterSign::FreeShelter() {
  Start();
  if (Engine::Animator* a = animator.Get()) a->SetBool(kCaptured, false);
  IsCaptured = false;
  SlideTo(StartPos);
}

void EntityShelterSign::BulletAttack(float attack, int /*soldierId*/) {
  if (broken) return;  // an inactive spot takes nothing more
  Health -= attack;
  if (Health > 0) return;
  // Health 10 with a hit of 25 gives -15 and is set back to 0. All state is final before the event
  // is raised, because the shelter reads IsBroken while handling it.
  Health = 0;
  broken = true;
  Owner().SetActive(false);
  OnDestroy.Raise();
}

void EntityShelterSign::RepairShelter() {
  broken = false;
  // Activated first, so that the check below fails only when a parent is inactive; the spot is
  // then freed at once instead of on the next frame.
  Owner().SetActive(true);
  // Its slide home (or its holder's leaving) may still be under way this frame.
  if (Owner().ActiveInHierarchy())
    Plovex::Common::Tools::NextFrame(*this, [this] { FreeShelter(); });
  else
    FreeShelter();
}

}  // namespace Corvans::Entities
