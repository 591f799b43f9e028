#include "engine/EngineTypes.h"

#include "engine/data/Template.h"
#include "engine/data/TypeOf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UITypes.h"

namespace Engine {

void RegisterEngineTypes() {
  TypeOf<Template>();
  TypeOf<Camera>();
  TypeOf<Light>();
  TypeOf<BoxCollider>();
  TypeOf<SphereCollider>();
  TypeOf<CapsuleCollider>();
  TypeOf<PhysicsBody>();
  UI::RegisterUITypes();
}

}  // namespace Engine
