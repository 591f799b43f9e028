#pragma once
// Runs every tween once per frame, in the tween phase (after routines, before late
// updates), each on game time or on real time. Tweens live in reused slots, so starting and
// running them allocates nothing once the slots have grown to the busiest moment.
//
// A tween never touches a target that is gone: objects and components are held weakly and a
// tween whose target (or link, see Tween::SetLink) was destroyed is dropped without a call.
// Materials are shared-owned by their tweens. When a scene unloads, every tween dies except
// those whose target or link survives scene loads.
//
// The app and tests create one per runtime, after the runtime and destroyed before it:
//   Engine::TweenSystem tweens(runtime);
// Starting a tween without one is a programming error.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/FrameSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenTarget.h"

namespace Engine {

class Runtime;

class TweenSystem final : public FrameSystem {
 public:
  explicit TweenSystem(Runtime& runtime);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  static TweenSystem* Current();
  // The current system; asserts that one exists.
  static TweenSystem& Require();

  void OnFrame(FramePhase phase) override;
  void OnSceneUnloaded(Scene& scene) override;

  // By target; each returns how many tweens it affected.
  int Kill(TweenTarget target, bool complete = false);
  int Complete(TweenTarget target);
  bool IsTweening(TweenTarget target);
  int KillAll(bool complete = false);
  size_t ActiveCount();

  // For the tween factories and handles.
  Tween Create(TweenData*& data, TweenTarget target);
  void Retarget(TweenData& d, TweenTarget target);
  TweenData* Find(uint32_t index, uint32_t generation);
  void Kill(TweenData& d, bool complete);
  // False for endless tweens, which cannot complete.
  bool Complete(TweenData& d);

 private:
  // The target is kept here too, so that by-target calls scan a compact list.
  struct Entry {
    uint32_t index;
    uint32_t generation;
    TweenTarget target;
  };

  bool Alive(const TweenData& d) const;
  bool Survives(const TweenData& d) const;
  void Step(TweenData& d, float dt);
  void Start(TweenData& d);
  void ApplyAt(TweenData& d, float position);
  void Finish(TweenData& d);
  void Release(TweenData& d);
  void Read(const TweenData& d, float* out) const;
  void Write(TweenData& d, const float* in);
  template <class F>
  int ForTarget(TweenTarget target, F&& f);

  Runtime& runtime_;
  std::deque<TweenData> slots_;  // a deque keeps slots in place while callbacks add tweens
  std::vector<uint32_t> free_;
  std::vector<Entry> active_;
};

}  // namespace Engine
