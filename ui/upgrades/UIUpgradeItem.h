#pragma once
// One row of the upgrades dialog: the upgrade's current value with the gain of its next level
// (raised by the passive abilities shown beside it), and the buy button: money while the
// player has the price, hard currency at its fixed price when the money is short, a reward
// offer when both are short and the dialog still has offers to give.
#include <functional>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "state/configs/PriceType.h"

namespace Engine {
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::Data::Items {
class ItemAbility;
}

namespace Corvans::UI {

class UIUpgradeItem : public Engine::Component {
 public:
  enum class Status { ENOUGH_MONEY, MAX_LEVEL, HARD_PRICE };
  using UpgradeAction = std::function<void(Data::PriceType)>;

  Engine::Ref<Engine::UI::Button> ButtonBuyMoney;
  Engine::Ref<Engine::UI::Button> ButtonBuyHard;
  // Takes the upgrade through the reward offers, in place of the hard-currency button.
  Engine::Ref<Engine::UI::Button> ButtonBuyOffer;
  Engine::Ref<Engine::UI::Text> Value;
  Engine::Ref<Engine::UI::Text> Level;
  Engine::Ref<Engine::UI::Text> Cost;
  Engine::Ref<Engine::UI::Text> HardCost;
  Engine::Ref<Engine::SceneObject> AbilitiesParent;
  Engine::AssetRef<Engine::Template> AbilityLogoTemplate;  // with a child image named "Icon"
  Engine::Color ValueColorDefault = Engine::Color::White();
  Engine::Color ValueColorAbility{0.95f, 0.76f, 0.31f, 1};

  static void Describe(Engine::TypeBuilder<UIUpgradeItem>& t);
  void Awake() override;

  // Shows the row; `upgradeAction` is what the buttons call with their price type.
  // `rewardOffer`: when the money is short, the offer button stands in for the hard one.
  Status UpdateButtonState(int currentValue, int increment, int level, int maxLevel, int64_t price,
                           UpgradeAction upgradeAction,
                           const std::vector<const Data::Items::ItemAbility*>& passiveAbilities,
                           bool rewardOffer = false);
  // The row's picture ("Logo") punches and the tap sounds: an upgrade was bought.
  void PlayUpgradeVFX();

  void OnClickMoney() { Buy(Data::PriceType::SOFT); }
  void OnClickHard() { Buy(Data::PriceType::HARD); }
  void OnClickOffer() { Buy(Data::PriceType::REWORDED_VIDEO); }

 private:
  void BindTaps();
  void Buy(Data::PriceType priceType);
  // The value factor of the passive abilities (1 + the first impact of each attack or health one).
  float ShowAbilities(const std::vector<const Data::Items::ItemAbility*>& passiveAbilities);

  UpgradeAction upgradeAction;
};

}  // namespace Corvans::UI
