#pragma once
// The engine's frame systems installed on a runtime, in the order they run within a phase:
// input (and the routing of presses to colliders), physics, navigation, audio. The game and
// its tools create one right after the runtime and drop it before the runtime.
#include <memory>

namespace Engine {

class AudioBackend;
class AudioSystem;
class InputSystem;
class NavigationWorld;
class PhysicsWorld;
class Runtime;

class EngineSystems {
 public:
  struct Options {
    std::unique_ptr<AudioBackend> audioBackend;  // null: the silent backend
  };

  explicit EngineSystems(Runtime& runtime);
  EngineSystems(Runtime& runtime, Options options);
  ~EngineSystems();
  EngineSystems(const EngineSystems&) = delete;
  EngineSystems& operator=(const EngineSystems&) = delete;

  InputSystem& Input() { return *input_; }
  PhysicsWorld& Physics() { return *physics_; }
  NavigationWorld& Navigation() { return *navigation_; }
  AudioSystem& Audio() { return *audio_; }

 private:
  class PointerRouter;

  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<PointerRouter> router_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<NavigationWorld> navigation_;
  std::unique_ptr<AudioSystem> audio_;
};

}  // namespace Engine
