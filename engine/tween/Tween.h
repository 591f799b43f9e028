#pragma once
// A handle to a running tween, for setting it up after creation (ease, loops, delay, time,
// target, completion) and for stopping it. Setters return the handle so they chain:
//   Tweens::PunchScale(logo, {0.15f, 0.15f, 0.15f}, 0.5f, 2, 1).SetUnscaledTime();
// A handle whose tween has finished or was killed (or a default one) is inert: setters do
// nothing and queries answer false.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace Engine {

class Object;
class TweenSystem;
struct TweenData;

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // `loops` plays in all (-1: endless). Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Seconds (of the tween's own time) before it starts; the start value is read then.
  Tween& SetDelay(float seconds);
  // Real time instead of game time: runs while the time scale is 0.
  Tween& SetUnscaledTime(bool unscaled = true);
  Tween& SetTarget(TweenTarget target);
  // Killed (without completing) as soon as `object` is destroyed. Tweens also die with the
  // scene unless their target or link survives scene loads.
  Tween& SetLink(const Object* object);
  // Called once when the last loop ends (or on Complete); not when killed.
  Tween& OnComplete(std::function<void()> callback);

  void Kill(bool complete = false);
  // Jumps to the end and calls the completion; endless tweens are left running.
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;
  float Duration() const;
  explicit operator bool() const { return IsActive(); }

 private:
  friend class TweenSystem;
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  TweenData* Data() const;

  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: no tween
};

}  // namespace Engine
