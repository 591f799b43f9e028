/*
 * Calls TypeOf once for each listed scene, physics, input, audio, navigation, render and animation
 * type and discards the results, so the calls matter only for their side effects. Interface types
 * are delegated to UI::RegisterUITypes. Value structs such as Keyframe, ClipCurve and
 * AnimatorState are not listed; they are described as parts of the assets that hold them.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/data/TypeOf.h"
#include "engine/input/CameraDragMover.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/FloatingJoystickView.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "engine/ui/UITypes.h"

namespace Engine {

// The list is kept by hand: a new component or asset type that authored data has to find by name
// needs a line here, unless other code already calls TypeOf for it.
void RegisterEngineTypes() {
  TypeOf<Template>();
  TypeOf<Camera>();
  TypeOf<Light>();
  TypeOf<BoxCollider>();
  TypeOf<SphereCollider>();
  TypeOf<CapsuleCollider>();
  TypeOf<PhysicsBody>();
  TypeOf<FloatingJoystick>();
  TypeOf<FloatingJoystickView>();
  TypeOf<CameraDragMover>();
  TypeOf<AudioClip>();
  TypeOf<AudioSource>();
  TypeOf<SoundRecipe>();
  TypeOf<NavMeshSettings>();
  TypeOf<NavMeshSurface>();
  TypeOf<NavMeshObstacle>();
  TypeOf<NavMeshAgent>();
  UI::RegisterUITypes();
  TypeOf<Material>();
  TypeOf<MeshRenderer>();
  TypeOf<SkinnedMeshRenderer>();
  TypeOf<SpriteRenderer>();
  TypeOf<TextMesh>();
  TypeOf<ParticleSystem>();
  TypeOf<AnimationClip>();
  TypeOf<AnimatorController>();
  TypeOf<Animator>();
}

}  // namespace Engine
