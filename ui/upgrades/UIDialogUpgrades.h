#pragma once
// The squad upgrades dialog: squad size, attack and health, each a row with its value, the
// gain of its next level and its price. It holds the game still while open, runs a three-step
// tutorial (one tap on each row, in order) on the first visits, and reports the upgrades
// bought in batches per row and currency. Opened and closed by the level's interface
// (UIController shows and hides its object).
#include <array>
#include <cstdint>
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsMoney.h"
#include "engine/scene/Ref.h"
#include "state/configs/PriceType.h"
#include "ui/upgrades/UpgradeItemAnalytics.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::UI {

class UIUpgradeItem;

class UIDialogUpgrades : public Plovex::Controllers::SignalReceiver,
                         public Plovex::Common::IReceive<SignalAddMoney> {
 public:
  static constexpr const char* KEY_UP_NUMBER = "upgrade_number";
  static constexpr const char* KEY_UP_ATTACK = "upgrade_attack";
  static constexpr const char* KEY_UP_HEALTH = "upgrade_health";
  static constexpr int kMaxLevelNumber = 14;  // 15 soldiers
  static constexpr int kMaxLevelAttack = 1000;
  static constexpr int kMaxLevelHealth = 1000;
  static constexpr int kTutorialSteps = 3;

  Engine::Ref<UIUpgradeItem> UpgradeNumber;
  Engine::Ref<UIUpgradeItem> UpgradeAttack;
  Engine::Ref<UIUpgradeItem> UpgradeHealth;
  Engine::Ref<Engine::SceneObject> TutorialPanel;
  std::vector<Engine::Ref<Engine::SceneObject>> TutorialHands;  // by tutorial step
  // Upgrades a player short of both currencies may take through the reward offers, per opening.
  int32_t MaxOfferUpgrades = 1;

  static void Describe(Engine::TypeBuilder<UIDialogUpgrades>& t);
  void OnEnabled() override;
  void OnDisabled() override;
  void HandleSignal(const SignalAddMoney& signal) override;

  void OnClickContinue();
  void Refresh();

 private:
  enum Row { NUMBER = 0, ATTACK = 1, HEALTH = 2 };
  struct RowState {
    int currentValue = 0;
    int increment = 0;
    int level = 0;
    int maxLevel = 0;
    int64_t price = 0;
  };

  RowState StateOf(Row row) const;
  int& LevelField(Row row);
  UIUpgradeItem* Item(Row row) const;
  void RefreshTutorial();
  void RefreshRow(Row row);
  bool OfferAvailable() const;
  void Buy(Row row, Data::PriceType priceType);
  void Apply(Row row, int64_t paid, Data::PriceType priceType);

  std::array<UpgradeItemAnalytics, 3> upgradeAnalytics;  // by row
  float prevTimeScale = 1;
  int offersUsed = 0;
};

}  // namespace Corvans::UI
