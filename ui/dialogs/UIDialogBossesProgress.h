#pragma once
// The boss series after a level whose boss was the next one: every slot with its boss, the
// beaten ones marked, the final boss hidden until the third is beaten. Show() marks the boss
// just beaten, moves the series on (saved with the game state), reveals the final boss after
// the third and completes when the player continues; at once, showing nothing, when the level
// has no current boss.
#include <string>
#include <vector>

#include "core/tools/AsyncResult.h"
#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/common/IAsyncDialog.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::UI {

class UIBossItem;

class UIDialogBossesProgress : public Engine::Component, public IAsyncDialog {
 public:
  std::vector<Engine::Ref<UIBossItem>> BossItems;
  Engine::AssetRef<Engine::UI::Sprite> SpriteUnknownBoss;
  std::string UnknownBossName = "???";
  float ShowLastXDelay = 1;

  static void Describe(Engine::TypeBuilder<UIDialogBossesProgress>& t);
  Engine::Task<bool> Show() override;
  void OnClickContinue();
  bool Waiting() const { return waiting; }

 private:
  void FillSlots(int currentBoss);

  Plovex::Helpers::AsyncResult<bool> dialogResult;
  bool waiting = false;
};

}  // namespace Corvans::UI
