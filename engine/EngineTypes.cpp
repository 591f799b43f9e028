#include "engine/EngineTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Template.h"
#include "engine/data/TypeOf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Engine {

void RegisterEngineTypes() {
  TypeOf<Template>();
  TypeOf<Camera>();
  TypeOf<Light>();
  TypeOf<BoxCollider>();
  TypeOf<SphereCollider>();
  TypeOf<CapsuleCollider>();
  TypeOf<PhysicsBody>();
  TypeOf<Material>();
  TypeOf<MeshRenderer>();
  TypeOf<SkinnedMeshRenderer>();
  TypeOf<ParticleSystem>();
  TypeOf<AnimationClip>();
  TypeOf<AnimatorController>();
  TypeOf<Animator>();
}

}  // namespace Engine
