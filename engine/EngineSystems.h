#pragma once
// The engine's frame systems installed on a runtime, in the order they run within a phase:
// input, then the routing of this frame's pointer events to the interface and of presses to
// the collider under them, the debug layer's key; physics, navigation; tweens; animators,
// particles; the interface's layout and draw list, the debug layer's lines, audio. The registry of enabled
// renderers, cameras and lights comes first and goes last. The game and its tools create one right after the
// runtime and drop it before the runtime; the windowed game's GPU renderer, made after it, draws after the
// interface has built its draw list.
#include <memory>

namespace Engine {

class AnimatorSystem;
class AudioBackend;
class AudioSystem;
class DebugDraw;
class InputSystem;
class NavigationWorld;
class ParticleSimulation;
class PhysicsWorld;
class RendererRegistry;
class Runtime;
class TweenSystem;
namespace UI {
class UISystem;
}

class EngineSystems {
 public:
  struct Options {
    std::unique_ptr<AudioBackend> audioBackend;  // null: the silent backend, unless deviceAudio
    // With no audioBackend given: the sound device (CreateDeviceAudioBackend), which is
    // silent when headless or when no device opens.
    bool deviceAudio = false;
    // The run must repeat (a recorded or replayed run in the window): a sound device is heard
    // through a model on the engine's clock (ModelledAudioBackend.h) and synthesis is
    // waited for, so the game hears the same as headless.
    bool deterministicAudio = false;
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
  TweenSystem& Tweens() { return *tweens_; }
  AnimatorSystem& Animators() { return *animators_; }
  ParticleSimulation& Particles() { return *particles_; }
  UI::UISystem& Interface() { return *ui_; }
  RendererRegistry& Renderers() { return *renderers_; }
  DebugDraw& Debug() { return *debug_; }

 private:
  class PointerRouter;

  std::unique_ptr<RendererRegistry> renderers_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<PointerRouter> router_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<NavigationWorld> navigation_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<AnimatorSystem> animators_;
  std::unique_ptr<ParticleSimulation> particles_;
  std::unique_ptr<UI::UISystem> ui_;
  std::unique_ptr<DebugDraw> debug_;
  std::unique_ptr<AudioSystem> audio_;
};

}  // namespace Engine
