/*
 * Builds the engine's frame systems on one runtime, connects input with the interface, and takes
 * everything down in reverse. Each frame the nested router passes input events to the interface,
 * then presses that began outside it to physics. Audio is made last, on a backend chosen from the
 * options. The runtime must outlive this object, because the router unregisters from it when
 * destroyed.
 */
#include "engine/EngineSystems.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeviceAudio.h"
#include "engine/audio/ModelledAudioBackend.h"
#include "engine/debug/DebugDraw.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Pointer.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RendererRegistry.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace Engine {

// After the input state of the frame is known and before any Update reads it: the frame's
// pointer and wheel events go to the interface in order, and a press that does not start over the
// interface goes to the collider under it.
class EngineSystems::PointerRouter final : public FrameSystem {
 public:
  explicit PointerRouter(Runtime& rt) : rt_(rt) { rt_.AddSystem(FramePhase::Input, this); }
  ~PointerRouter() override { rt_.RemoveSystem(this); }
  // Without an interface only the event part is skipped; presses still reach physics. The
  // interface gets every matching event in order, so a down and an up within one frame both
  // arrive, whereas physics looks at pointer state and gets at most one press per pointer.
  void OnFrame(FramePhase) override {
    if (UI::UISystem* ui = UI::UISystem::Current()) {
      for (const InputEvent& e : Input::FrameEvents()) {
        if (e.type == InputEventType::PointerDown) ui->Events().PointerDown(e.pointerId, e.value);
        else if (e.type == InputEventType::PointerMove) ui->Events().PointerMove(e.pointerId, e.value);
        else if (e.type == InputEventType::PointerUp) ui->Events().PointerUp(e.pointerId, e.value);
        else if (e.type == InputEventType::Scroll) ui->Events().Scroll(e.pointerId, e.value, e.scroll);
      }
    }
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (physics == nullptr) return;
    for (int i = 0; i < Input::PointerCount(); ++i) {
      const Pointer* p = Input::GetPointer(i);
      if (p != nullptr && p->pressed && !p->pressedOverUi) physics->PointerDown(p->position);
    }
  }

 private:
  Runtime& rt_;
};

namespace {
// A supplied backend wins over deviceAudio, and with neither the result is null. The backend is
// moved out of the options, whose flags stay readable afterwards.
std::unique_ptr<AudioBackend> AudioBackendOf(EngineSystems::Options& options) {
  std::unique_ptr<AudioBackend> backend =
      options.audioBackend ? std::move(options.audioBackend) : options.deviceAudio ? CreateDeviceAudioBackend() : nullptr;
  // Only an audible backend is wrapped: an audible device with deterministicAudio set plays
  // through the model, while a silent one is returned as it is.
  if (backend && backend->Audible() && options.deterministicAudio)
    return std::make_unique<ModelledAudioBackend>(std::move(backend));
  return backend;
}
}  // namespace

EngineSystems::EngineSystems(Runtime& runtime) : EngineSystems(runtime, Options{}) {}

// Members are constructed in their declaration order in the header, whatever the order of this
// list. The router follows the input system, so the input state is ready when it runs.
EngineSystems::EngineSystems(Runtime& runtime, Options options)
    : renderers_(std::make_unique<RendererRegistry>()),
      input_(std::make_unique<InputSystem>(runtime)),
      router_(std::make_unique<PointerRouter>(runtime)),
      physics_(std::make_unique<PhysicsWorld>(runtime)),
      navigation_(std::make_unique<NavigationWorld>(runtime)),
      tweens_(std::make_unique<TweenSystem>(runtime)),
      animators_(std::make_unique<AnimatorSystem>(runtime)),
      particles_(std::make_unique<ParticleSimulation>(runtime)),
      ui_(std::make_unique<UI::UISystem>(runtime)),
      debug_(std::make_unique<DebugDraw>(runtime)),
      audio_(std::make_unique<AudioSystem>(runtime, AudioBackendOf(options))) {
  audio_->SetSynthesisAwaited(options.deterministicAudio);
  // Presses that start over a widget belong to the interface, not to the joystick or camera.
  input_->SetPointerOverUiQuery(
      [](int, Vector2 position) { return UI::UISystem::Current() && UI::UISystem::Current()->Events().IsPointerOverUI(position); });
}

// The exact reverse of construction, so each system goes while those made before it still exist. A
// new member needs its reset at the mirrored place.
EngineSystems::~EngineSystems() {
  audio_.reset();
  debug_.reset();
  ui_.reset();
  particles_.reset();
  animators_.reset();
  tweens_.reset();
  navigation_.reset();
  physics_.reset();
  router_.reset();
  input_.reset();
  renderers_.reset();
}

}  // namespace Engine
