#pragma once
// One entry of the common pool's list: which template serves a pooled kind, and how many
// copies are made when the scene starts.
#include "battle/pool/EntityType.h"
#include "engine/data/Asset.h"

namespace Engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Pool {

struct PoolTemplate {
  EntityType Type = EntityType::NONE;
  Engine::AssetRef<Engine::Template> Template;
  int Count = 0;

  static void Describe(Engine::TypeBuilder<PoolTemplate>& t);
};

}  // namespace Corvans::Pool
