/*
 * Describes a component's six pose anchors to the type builder; they are references to scene
 * objects, so the component stores no coordinates of its own.
 */
#include "state/items/DataWeaponPositions.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"

namespace Corvans::Data::Items {

void DataWeaponPositions::Describe(Engine::TypeBuilder<DataWeaponPositions>& t) {
  using D = DataWeaponPositions;
  t.Field("Idle", &D::Idle)
      .Field("Moving", &D::Moving)
      .Field("Shooting", &D::Shooting)
      .Field("ShootingProne", &D::ShootingProne)
      .Field("ShootingStanding", &D::ShootingStanding)
      .Field("Death", &D::Death);
}

}  // namespace Corvans::Data::Items
