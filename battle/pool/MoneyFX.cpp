/*
 * Shows an amount of money at a position for one second, then returns the object to the pool under
 * its Type. Calling InitInPosition again moves it and starts the second anew.
 */
#include "battle/pool/MoneyFX.h"

#include <charconv>

#include "battle/pool/PoolableObject.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/render/TextMesh.h"

namespace Corvans::Pool {

void MoneyFX::Describe(Engine::TypeBuilder<MoneyFX>& t) {
  t.Field("TextMoney", &MoneyFX::TextMoney).Field("UpStart", &MoneyFX::UpStart).Field("Type", &MoneyFX::Type);
}

void MoneyFX::InitInPosition(int64_t money, const Engine::Vector3& position) {
  if (auto* animator = Owner().GetComponentInChildren<Engine::Animator>()) animator->Speed = 1.25f;
  if (Engine::TextMesh* text = TextMoney.Get()) {
    // The longest int64_t takes 20 characters, sign included, so to_chars cannot run out of room.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, money).ptr;
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    text->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
  }
  GetTransform().SetPosition(position + UpStart);
  const unsigned use = ++useCount;
  Plovex::Common::Tools::StartTimer(*this, 1, [this, use] {
    if (use == useCount) ReturnToPool(Type, Owner());
  });
}

}  // namespace Corvans::Pool
