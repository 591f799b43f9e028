#pragma once
// Engine modules that take part in the frame (physics, tweens, animation, rendering...)
// register for their phase with the runtime. See Runtime.h for the frame order.

namespace Engine {

class Scene;

enum class FramePhase { Input, Physics, Tweens, Animation, Render };

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void OnFrame(FramePhase phase) = 0;
  // After a scene's objects were torn down, before the next one is built.
  virtual void OnSceneUnloaded(Scene& /*scene*/) {}
  // After a new scene's objects were built and woken.
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

}  // namespace Engine
