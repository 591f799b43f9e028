/*
 * Turns requests such as a move, a turn or a shake of a transform into filled-in tween records.
 * Each factory goes through Begin, which takes a record from the current tween system and sets the
 * fields they share; the factory's helper then adds the goal or the motion's settings and hands
 * back the handle. The transform's current position, rotation or scale is not read here. The
 * by-target calls only build a key and forward it, and they accept that no system exists, while
 * the factories require one.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

TweenTarget TweenTarget::Of(const Transform& transform) {
  // Needs the full SceneObject type: its pointer then converts to Object and is keyed by handle.
  // With a mere forward declaration the const void* overload would be chosen, and the key would be
  // an address.
  return Of(&transform.Owner());
}

namespace Tweens {

namespace {
// One bit per axis: x is 0x1, y is 0x2 and z is 0x4, so all three make 0x7.
constexpr uint8_t kXyz = 0x7;

// Returns the system's own record for the caller to finish and gives the handle through `handle`.
// Goal, mask and motion settings are left as Create made them, so each caller must set those its
// motion needs.
TweenData& Begin(Transform& t, TweenProperty property, TweenMotion motion, float duration, Tween& handle) {
  TweenData* d = nullptr;
  handle = TweenSystem::Require().Create(d, TweenTarget::Of(&t.Owner()));
  d->property = property;
  d->motion = motion;
  d->object = Ref<SceneObject>(&t.Owner());
  // A quaternion has four components; positions and scales have three.
  d->channels = property == TweenProperty::Rotation || property == TweenProperty::LocalRotation ? 4 : 3;
  // A negative duration becomes 0, so -0.5 is stored as 0.
  d->duration = std::max(duration, 0.0f);
  return *d;
}

// All three components are stored, but `mask` names the ones that count: MoveY(t, 5, 1) stores {0,
// 5, 0} with 0x2, and its zeros are fillers, not goals.
Tween Vector(Transform& t, TweenProperty property, const Vector3& to, uint8_t mask, float duration) {
  Tween handle;
  TweenData& d = Begin(t, property, TweenMotion::Lerp, duration, handle);
  d.to[0] = to.x;
  d.to[1] = to.y;
  d.to[2] = to.z;
  d.mask = mask;
  return handle;
}

// The goal fills all four channels, and no axis mask is set, since a quaternion's components
// cannot be moved separately.
Tween Rotation(Transform& t, TweenProperty property, const Quaternion& to, float duration) {
  Tween handle;
  TweenData& d = Begin(t, property, TweenMotion::Slerp, duration, handle);
  d.to[0] = to.x;
  d.to[1] = to.y;
  d.to[2] = to.z;
  d.to[3] = to.w;
  return handle;
}

// Has no goal in `to`: the kick is kept as a strength per axis.
Tween Punch(Transform& t, TweenProperty property, const Vector3& punch, float duration, int vibrato,
            float elasticity) {
  Tween handle;
  TweenData& d = Begin(t, property, TweenMotion::Punch, duration, handle);
  d.strength = punch;
  d.vibrato = vibrato;
  d.elasticity = elasticity;
  return handle;
}
}  // namespace

Tween Move(Transform& t, const Vector3& to, float duration) {
  return Vector(t, TweenProperty::Position, to, kXyz, duration);
}
Tween MoveX(Transform& t, float to, float duration) {
  return Vector(t, TweenProperty::Position, {to, 0, 0}, 0x1, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
  return Vector(t, TweenProperty::Position, {0, to, 0}, 0x2, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
  return Vector(t, TweenProperty::Position, {0, 0, to}, 0x4, duration);
}

Tween LocalMove(Transform& t, const Vector3& to, float duration) {
  return Vector(t, TweenProperty::LocalPosition, to, kXyz, duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) {
  return Vector(t, TweenProperty::LocalPosition, {to, 0, 0}, 0x1, duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
  return Vector(t, TweenProperty::LocalPosition, {0, to, 0}, 0x2, duration);
}
Tween LocalMoveZ(Transform& t, float to, float duration) {
  return Vector(t, TweenProperty::LocalPosition, {0, 0, to}, 0x4, duration);
}

Tween Scale(Transform& t, const Vector3& to, float duration) {
  return Vector(t, TweenProperty::LocalScale, to, kXyz, duration);
}
// Uniform scale: 2 becomes the goal (2, 2, 2).
Tween Scale(Transform& t, float to, float duration) {
  return Scale(t, Vector3(to, to, to), duration);
}
Tween ScaleX(Transform& t, float to, float duration) {
  return Vector(t, TweenProperty::LocalScale, {to, 0, 0}, 0x1, duration);
}
Tween ScaleY(Transform& t, float to, float duration) {
  return Vector(t, TweenProperty::LocalScale, {0, to, 0}, 0x2, duration);
}
Tween ScaleZ(Transform& t, float to, float duration) {
  return Vector(t, TweenProperty::LocalScale, {0, 0, to}, 0x4, duration);
}

Tween Rotate(Transform& t, const Quaternion& to, float duration) {
  return Rotation(t, TweenProperty::Rotation, to, duration);
}
Tween LocalRotate(Transform& t, const Quaternion& to, float duration) {
  return Rotation(t, TweenProperty::LocalRotation, to, duration);
}

// Stores the point and the up vector instead of a goal rotation. The property is the world
// rotation because the point is in world space.
Tween LookAt(Transform& t, const Vector3& worldPoint, float duration, const Vector3& up) {
  Tween handle;
  TweenData& d = Begin(t, TweenProperty::Rotation, TweenMotion::LookAt, duration, handle);
  d.lookAt = worldPoint;
  d.up = up;
  return handle;
}

Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Punch(t, TweenProperty::LocalScale, punch, duration, vibrato, elasticity);
}
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Punch(t, TweenProperty::LocalPosition, punch, duration, vibrato, elasticity);
}

// The one strength is used for all three axes, so the shake is not confined to a plane.
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
  Tween handle;
  TweenData& d = Begin(t, TweenProperty::LocalPosition, TweenMotion::Shake, duration, handle);
  d.strength = {strength, strength, strength};
  d.vibrato = vibrato;
  d.randomness = randomness;
  d.fadeOut = fadeOut;
  return handle;
}

// Uses Current, not Require, so it can be called when no system exists and then reports 0 tweens.
int Kill(TweenTarget target, bool complete) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Kill(target, complete) : 0;
}
int Kill(const Object* target, bool complete) {
  return Kill(TweenTarget::Of(target), complete);
}
int Kill(const Transform& target, bool complete) {
  return Kill(TweenTarget::Of(target), complete);
}
// The cast selects the key by address, so only tweens keyed with this same material's address
// match.
int Kill(const Material* target, bool complete) {
  return Kill(TweenTarget::Of(static_cast<const void*>(target)), complete);
}

int Complete(TweenTarget target) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Complete(target) : 0;
}
int Complete(const Object* target) {
  return Complete(TweenTarget::Of(target));
}
int Complete(const Transform& target) {
  return Complete(TweenTarget::Of(target));
}
int Complete(const Material* target) {
  return Complete(TweenTarget::Of(static_cast<const void*>(target)));
}

bool IsTweening(TweenTarget target) {
  TweenSystem* s = TweenSystem::Current();
  return s && s->IsTweening(target);
}
bool IsTweening(const Object* target) {
  return IsTweening(TweenTarget::Of(target));
}
bool IsTweening(const Transform& target) {
  return IsTweening(TweenTarget::Of(target));
}
bool IsTweening(const Material* target) {
  return IsTweening(TweenTarget::Of(static_cast<const void*>(target)));
}

}  // namespace Tweens
}  // namespace Engine
