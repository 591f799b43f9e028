#pragma once
// Tweens of transforms, and the by-target operations on every kind of tween. A transform
// tween's target is its object (pass the transform or the object to Kill and friends).
//
//   Tweens::LocalMoveY(door, -2, 1).OnComplete([this] { Opened(); });
//   Tweens::PunchScale(icon, {0.15f, 0.15f, 0.15f}, 0.5f, 2, 1);
//   Tweens::ShakePosition(camera, 0.5f, 0.5f, 10, 90, true);
//   if (Tweens::IsTweening(material)) ...; Tweens::Kill(transform);
//
// The value a tween starts from is read when it starts (after its delay). Durations are
// seconds; the default ease is OutQuad (see Ease.h).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace Engine {

class Material;
class Object;
class Transform;

namespace Tweens {

// World position.
Tween Move(Transform& t, const Vector3& to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
// Position relative to the parent.
Tween LocalMove(Transform& t, const Vector3& to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);
// Local scale.
Tween Scale(Transform& t, const Vector3& to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);
// Rotation, world or local, along the shortest way.
Tween Rotate(Transform& t, const Quaternion& to, float duration);
Tween LocalRotate(Transform& t, const Quaternion& to, float duration);
// Turns to face a world point (the direction is taken when the tween starts).
Tween LookAt(Transform& t, const Vector3& worldPoint, float duration, const Vector3& up = Vector3::Up());
// Kicks the local scale (or local position) by `punch` and springs back to where it
// started. `vibrato`: swings per second; `elasticity` 0..1: how far the swings go back.
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
// Shakes the local position by up to `strength` and returns to where it started.
// `randomness` 0..180 degrees: how freely each swing turns; `fadeOut`: the swings shrink.
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// By target: how many tweens were killed or completed, and whether any runs. No tween
// system, no tweens.
int Kill(TweenTarget target, bool complete = false);
int Kill(const Object* target, bool complete = false);
int Kill(const Transform& target, bool complete = false);
int Kill(const Material* target, bool complete = false);
int Complete(TweenTarget target);
int Complete(const Object* target);
int Complete(const Transform& target);
int Complete(const Material* target);
bool IsTweening(TweenTarget target);
bool IsTweening(const Object* target);
bool IsTweening(const Transform& target);
bool IsTweening(const Material* target);

}  // namespace Tweens
}  // namespace Engine
