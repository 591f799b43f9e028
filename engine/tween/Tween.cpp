/*
 * Resolves a handle's index and generation to a slot afresh on each call, so a handle stores no
 * pointer that could go stale. Plain settings are written straight into the slot, while
 * retargeting and ending go through the tween system, which has its own lists to keep in step.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace Engine {

TweenData* Tween::Data() const {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->Find(index_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenData* d = Data()) d->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenData* d = Data()) {
    // Any negative count becomes -1 and 0 becomes 1, so -5 means endless and 0 plays once.
    d->loops = loops < 0 ? -1 : std::max(loops, 1);
    d->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Progress is the elapsed time minus the delay, so changing the delay after the start would make
  // the value jump.
  if (TweenData* d = Data(); d && !d->started) d->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (TweenData* d = Data()) d->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
  if (TweenData* d = Data()) TweenSystem::Current()->Retarget(*d, target);
  return *this;
}

Tween& Tween::SetLink(const Object* object) {
  if (TweenData* d = Data()) {
    d->link = Ref<Object>(const_cast<Object*>(object));
    // Remembers that a link was asked for, which tells a destroyed link from none at all.
    d->linked = object != nullptr;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenData* d = Data()) d->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenData* d = Data()) TweenSystem::Current()->Kill(*d, complete);
}

void Tween::Complete() {
  if (TweenData* d = Data()) TweenSystem::Current()->Complete(*d);
}

void Tween::Pause() {
  if (TweenData* d = Data()) d->paused = true;
}

void Tween::Play() {
  if (TweenData* d = Data()) d->paused = false;
}

bool Tween::IsActive() const {
  return Data() != nullptr;
}

bool Tween::IsPlaying() const {
  TweenData* d = Data();
  return d != nullptr && !d->paused;
}

float Tween::Duration() const {
  TweenData* d = Data();
  return d ? d->duration : 0.0f;
}

}  // namespace Engine
