/*
 * Schedules a whole strike in one call: CallTo gathers the explosion points into rows, starts a
 * timer for each row and a last one that destroys the object. A row's timer runs ExplodeRow, which
 * sends the position of each remaining point through Explosion to CreateExplosion. The timers hold
 * only a row index, so rows must stay unchanged while they are pending.
 */
#include "battle/weapons/EntityAirStrike.h"

#include "battle/pool/CommonPool.h"
#include "battle/weapons/Explosions.h"
#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Instantiate.h"
#include "services/sound/SoundController.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Entities {

using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

void EntityAirStrike::Describe(Engine::TypeBuilder<EntityAirStrike>& t) {
  t.Field("StartDelay", &EntityAirStrike::StartDelay)
      .Field("RowDelay", &EntityAirStrike::RowDelay)
      .Field("Attack", &EntityAirStrike::Attack)
      .Field("ExplosionRowsParent", &EntityAirStrike::ExplosionRowsParent);
}

void EntityAirStrike::CallTo(const Engine::Vector3& point, bool isDamage) {
  gameSettings = ToolBox::Get<Configs::GameSettings>();
  pool = ToolBox::Has<Pool::CommonPool>() ? ToolBox::Get<Pool::CommonPool>() : nullptr;
  GetTransform().SetPosition(point);
  // Overwrites the field itself; the explosions still go off, with an attack of 0.
  if (!isDamage) Attack = 0;
  if (ToolBox::Has<Controllers::SoundController>())
    ToolBox::Get<Controllers::SoundController>()->PlayAirStrike();
  rows.clear();
  if (Engine::SceneObject* parent = ExplosionRowsParent.Get())
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
      Engine::SceneObject* row = parent->Child(i);
      // A row without children still gets an entry, so it keeps its time slot and the later rows
      // are not moved forward.
      auto& points = rows.emplace_back();
      for (size_t k = 0; k < row->ChildCount(); ++k)
        points.emplace_back(row->Child(k));
    }
  for (size_t i = 0; i < rows.size(); ++i)
    Tools::StartTimer(*this, StartDelay + RowDelay * static_cast<float>(i), [this, i] { ExplodeRow(i); });
  // One RowDelay after the last row: with StartDelay 1, RowDelay 0.5 and three rows, the blasts
  // come at 1, 1.5 and 2 s and the object goes at 2.5 s.
  Tools::StartTimer(*this, StartDelay + RowDelay * static_cast<float>(rows.size()),
                    [this] { Engine::Destroy(&Owner()); });
}

void EntityAirStrike::ExplodeRow(size_t row) {
  for (const Engine::Ref<Engine::SceneObject>& point : rows[row])
    if (Engine::SceneObject* p = point.Get()) Explosion(p->GetTransform().Position());
}

void EntityAirStrike::Explosion(const Engine::Vector3& position) {
  CreateExplosion(position, kSourceId, Attack);
}

}  // namespace Corvans::Entities
