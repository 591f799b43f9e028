/*
 * Builds a blast from two independent halves, a damage object made from the settings' template and
 * a pooled effect for the look. A failure in the first half is logged and does not stop the
 * second, so the effect is still requested.
 */
#include "battle/weapons/Explosions.h"

#include "battle/pool/CommonPool.h"
#include "battle/weapons/EntityExplosion.h"
#include "core/registry/ToolBox.h"
#include "core/tools/PlovexLogger.h"
#include "engine/scene/Template.h"
#include "engine/scene/Instantiate.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Entities {

using Plovex::Common::ToolBox;

EntityExplosion* CreateExplosion(const Engine::Vector3& position, int soldierId, float attack) {
  static Plovex::Common::PlovexLogger logger("EntityExplosion", true);
  EntityExplosion* explosion = nullptr;
  const auto* settings = ToolBox::Get<Configs::GameSettings>();
  if (settings != nullptr && settings->TemplateExplosion) {
    Engine::SceneObject* o =
        Engine::Instantiate(*settings->TemplateExplosion, position, Engine::Quaternion::Identity());
    explosion = o->GetComponent<EntityExplosion>();
    if (explosion != nullptr) {
      // Set right after creation, before a contact reads them in EntityExplosion::OnTriggerEnter.
      explosion->SoldierId = soldierId;
      explosion->Attack = attack;
    } else {
      logger.LogError("GameSettings.TemplateExplosion has no EntityExplosion: the blast hurts nobody");
    }
  } else {
    logger.LogError("GameSettings.TemplateExplosion is not set: the blast hurts nobody");
  }
  if (ToolBox::Has<Pool::CommonPool>())
    ToolBox::Get<Pool::CommonPool>()->CreateExplosion(Pool::EntityType::EXPLOSSION_4, position);
  // The object destroys itself when its lifetime ends, so a caller should not keep this pointer.
  return explosion;
}

}  // namespace Corvans::Entities
