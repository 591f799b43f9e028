/*
 * Turns the object a little each frame.
 */
#include "battle/components/Rotator.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Corvans::Components {

void Rotator::Describe(Engine::TypeBuilder<Rotator>& t) { t.Field("EulerSpeed", &Rotator::EulerSpeed); }

// Scaled by frame time: a speed of 90 over a 0.5 s frame turns 45.
void Rotator::Update() { GetTransform().Rotate(EulerSpeed * Engine::Time::DeltaTime()); }

}  // namespace Corvans::Components
