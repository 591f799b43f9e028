#include "engine/EngineSystems.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Pointer.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Runtime.h"

namespace Engine {

// A press that does not start over the interface goes to the collider under it, after the
// input state of the frame is known and before any Update reads it.
class EngineSystems::PointerRouter final : public FrameSystem {
 public:
  explicit PointerRouter(Runtime& rt) : rt_(rt) { rt_.AddSystem(FramePhase::Input, this); }
  ~PointerRouter() override { rt_.RemoveSystem(this); }
  void OnFrame(FramePhase) override {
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

EngineSystems::EngineSystems(Runtime& runtime) : EngineSystems(runtime, Options{}) {}

EngineSystems::EngineSystems(Runtime& runtime, Options options)
    : input_(std::make_unique<InputSystem>(runtime)),
      router_(std::make_unique<PointerRouter>(runtime)),
      physics_(std::make_unique<PhysicsWorld>(runtime)),
      navigation_(std::make_unique<NavigationWorld>(runtime)),
      audio_(std::make_unique<AudioSystem>(runtime, std::move(options.audioBackend))) {}

EngineSystems::~EngineSystems() {
  audio_.reset();
  navigation_.reset();
  physics_.reset();
  router_.reset();
  input_.reset();
}

}  // namespace Engine
