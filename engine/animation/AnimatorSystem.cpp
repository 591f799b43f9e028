/*
 * Keeps a dense list of animators and evaluates the live ones once per animation phase. Each
 * listed animator stores its own index, with -1 for unlisted, so joining and leaving need no
 * search. The constructor publishes the instance through a file-local pointer before collecting
 * animators that already exist, and the destructor clears both the slots and the pointer.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Assert.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
AnimatorSystem* current = nullptr;
}

AnimatorSystem::AnimatorSystem(Runtime& runtime) : runtime_(runtime) {
  CORVANS_ASSERT(current == nullptr, "only one animator system may exist at a time");
  current = this;
  runtime_.AddSystem(FramePhase::Animation, this);
  std::vector<Animator*> existing;
  FindObjectsOfType(existing);
  for (Animator* a : existing)
    if (a->IsActiveAndEnabled()) Add(*a);
}

AnimatorSystem::~AnimatorSystem() {
  runtime_.RemoveSystem(this);
  // A slot left set would make a later system's Add ignore this animator.
  for (Animator* a : animators_)
    a->systemSlot_ = -1;
  current = nullptr;
}

AnimatorSystem* AnimatorSystem::Current() {
  return current;
}

void AnimatorSystem::Add(Animator& animator) {
  if (animator.systemSlot_ >= 0) return;
  animator.systemSlot_ = static_cast<int>(animators_.size());
  animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  int slot = animator.systemSlot_;
  if (slot < 0) return;
  Animator* last = animators_.back();
  animators_[static_cast<size_t>(slot)] = last;
  last->systemSlot_ = slot;
  animators_.pop_back();
  // Comes after the swap: when the removed animator is itself the last entry, the swap has just
  // written its slot again. Removing B from A, B, C leaves A, C, with C in slot 1.
  animator.systemSlot_ = -1;
}

void AnimatorSystem::OnFrame(FramePhase) {
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  // Evaluating writes fields and transforms but runs no game code, so the list cannot
  // change under the loop.
  for (Animator* a : animators_)
    if (a->IsAlive()) a->Evaluate(a->UpdateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
}

}  // namespace Engine
