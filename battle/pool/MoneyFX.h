#pragma once
// A pooled money (or hard-currency) pop-up: the amount in decimal rises from where it was
// earned and the pop-up returns itself to the pool a second later.
#include <cstdint>

#include "battle/pool/EntityType.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class TextMesh;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Pool {

class MoneyFX : public Engine::Component {
 public:
  Engine::Ref<Engine::TextMesh> TextMoney;
  Engine::Vector3 UpStart;
  EntityType Type = EntityType::MONEY_FX;

  static void Describe(Engine::TypeBuilder<MoneyFX>& t);
  void InitInPosition(int64_t money, const Engine::Vector3& position);

 private:
  unsigned useCount = 0;
};

}  // namespace Corvans::Pool
