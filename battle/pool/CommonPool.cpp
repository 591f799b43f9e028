/*
 * Maps each entity kind to a template and hands the actual pooling to the scene's Pool, which
 * works by template. Initialize must run first, since it finds the Pool and fills templatesMap,
 * which the other calls look kinds up in. Create is the common way out, with CreateExplosion and
 * CreateSoldier adding placement and stats, and Return is the way back in.
 */
#include "battle/pool/CommonPool.h"

#include <string>

#include "battle/soldiers/EntitySoldier.h"
#include "core/helpers/Pool.h"
#include "core/registry/ToolBox.h"
#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Instantiate.h"

namespace Corvans::Pool {

void CommonPool::Describe(Engine::TypeBuilder<CommonPool>& t) { t.Field("PoolTemplates", &CommonPool::PoolTemplates); }

void CommonPool::Initialize() {
  pool = Plovex::Common::ToolBox::Get<Plovex::Helpers::Pool>();
  parent = Engine::FindObject("[POOL]");
  if (!parent) logger.LogError("no scene object [POOL]: pooled objects stand at the scene root");
  // The map stays empty in this case, so Create logs an error and returns null for each kind.
  if (pool == nullptr) return;
  for (const PoolTemplate& entry : PoolTemplates) {
    if (!entry.Template) {
      logger.LogError(std::string("PoolTemplates entry of ") + EntityTypeName(entry.Type) + " has no template");
      continue;
    }
    pool->Instantiate(*entry.Template, entry.Count, parent.Get());
    // If two entries share a Type, both get their copies made but the later template is the one
    // Create uses.
    templatesMap[entry.Type] = entry.Template;
  }
}

const Engine::Template* CommonPool::TemplateOf(EntityType type) const {
  auto it = templatesMap.find(type);
  return it == templatesMap.end() ? nullptr : it->second.Get();
}

Engine::SceneObject* CommonPool::Create(EntityType type, bool isActive) {
  const Engine::Template* tmpl = TemplateOf(type);
  if (tmpl == nullptr || pool == nullptr) {
    logger.LogError(std::string("no pool template for ") + EntityTypeName(type));
    return nullptr;
  }
  Engine::SceneObject* o = pool->Create(*tmpl);
  // Placed under the pool's parent before SetActive, so it is already there when it becomes
  // active.
  o->SetParent(parent.Get());
  o->SetActive(isActive);
  return o;
}

Engine::SceneObject* CommonPool::CreateExplosion(EntityType type, const Engine::Vector3& position) {
  Engine::SceneObject* o = Create(type, true);
  if (o != nullptr) o->GetTransform().SetPosition(position);
  return o;
}

Entities::EntitySoldier* CommonPool::CreateSoldier(EntityType type, Engine::SceneObject* parent,
                                                  const Engine::Vector3& position, float attack, float health) {
  Engine::SceneObject* o = Create(type, true);
  if (o == nullptr) return nullptr;
  auto* soldier = o->GetComponent<Entities::EntitySoldier>();
  if (soldier == nullptr) {
    logger.LogError("Not found soldier component, object: " + o->Name() + "; create type: " + EntityTypeName(type));
    return nullptr;
  }
  soldier->Init();
  // This is the parameter, which hides the member of the same name; the soldier leaves \"[POOL]\"
  // here.
  o->SetParent(parent);
  o->GetTransform().SetPosition(position);
  // Written after Init so that these values stand whatever Init sets; a reused copy may still
  // carry the health and Death flag of its last use.
  soldier->CurrentHealth = soldier->Health = health;
  soldier->Attack = attack;
  soldier->Death = false;
  soldier->EntityType = type;
  return soldier;
}

// The type must be the one the object was created as, because it alone picks the template the copy
// goes back to. With an unknown type the object is only switched off and stays where it is.
void CommonPool::Return(EntityType type, Engine::SceneObject& object) {
  const Engine::Template* tmpl = TemplateOf(type);
  if (tmpl == nullptr || pool == nullptr) {
    logger.LogError(std::string("return of ") + object.Name() + " as " + EntityTypeName(type) + ", which the pool has no template for");
    object.SetActive(false);
    return;
  }
  object.SetParent(parent.Get());
  pool->Return(*tmpl, object);
}

// After this Create finds no templates until Initialize runs again.
void CommonPool::Clear() {
  templatesMap.clear();
  if (pool != nullptr) pool->Clear();
}

}  // namespace Corvans::Pool
