#pragma once
// Advances every enabled animator once per frame, in the animation phase (after late
// updates, so a trigger set anywhere in the frame changes the state in that same frame).
//
// The app and tests create one per runtime, after the runtime and destroyed before it:
//   Engine::AnimatorSystem animators(runtime);
// Without one, animators keep their parameters but do not advance. Animators enabled before
// it existed are picked up when it is created.
#include <cstddef>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace Engine {

class Animator;
class Runtime;

class AnimatorSystem final : public FrameSystem {
 public:
  explicit AnimatorSystem(Runtime& runtime);
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  static AnimatorSystem* Current();

  void OnFrame(FramePhase phase) override;
  size_t Count() const { return animators_.size(); }

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);

  Runtime& runtime_;
  std::vector<Animator*> animators_;
};

}  // namespace Engine
