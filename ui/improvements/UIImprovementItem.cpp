/*
 * Presents one ViewImprovement and reports the player's choice of it. SetImprovement keeps a copy
 * and refills the visuals; both buttons end in SignalUIChoiceImprovement carrying a pointer to
 * that copy, the offer button only once the reward is granted. Cards are reused while the dialog
 * is open, so whatever depends on the kind of item has to be reset on each fill.
 */
#include "ui/improvements/UIImprovementItem.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AdService.h"
#include "services/analytics/Analytics.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/items/ItemBase.h"
#include "ui/common/TextFormat.h"
#include "ui/common/UIServices.h"
#include "ui/improvements/ImprovementTexts.h"
#include "ui/improvements/UIDialogImprovements.h"

namespace Corvans::UI {

using Data::Items::ItemAbility;
using Data::Items::ItemWeapon;
using Plovex::Common::ToolBox;

void UIImprovementItem::Describe(Engine::TypeBuilder<UIImprovementItem>& t) {
  t.Field("ImageLogo", &UIImprovementItem::ImageLogo)
      .Field("TextName", &UIImprovementItem::TextName)
      .Field("TextAddValue", &UIImprovementItem::TextAddValue)
      .Field("TextInfo", &UIImprovementItem::TextInfo)
      .Field("Values", &UIImprovementItem::Values)
      .Field("IndicatorNew", &UIImprovementItem::IndicatorNew)
      .Field("ActiveAbilitySprites", &UIImprovementItem::ActiveAbilitySprites)
      .Field("ActiveAbilityColors", &UIImprovementItem::ActiveAbilityColors)
      .Field("ButtonGetFree", &UIImprovementItem::ButtonGetFree)
      .Field("ButtonGetVideoAd", &UIImprovementItem::ButtonGetVideoAd)
      .Field("EnableButtons", &UIImprovementItem::EnableButtons);
}

void UIImprovementItem::Awake() {
  BindTap(ButtonGetFree, [this] { OnClickGetFree(); });
  BindTap(ButtonGetVideoAd, [this] { OnClickGetVideoAd(); });
}

void UIImprovementItem::SetImprovement(const ViewImprovement& improvement, bool free, bool forOneReward,
                                       bool aidKitTutorialFlag) {
  Improvement = improvement;
  aidKitTutorial = aidKitTutorialFlag;
  // A refilled card counts as a new showing, so its first offer tap is reported again.
  acceptReported = false;
  const Data::Items::ItemBase* item = improvement.Item;
  if (item == nullptr) return;
  if (Engine::UI::Image* logo = ImageLogo.Get()) logo->Sprite = item->Icon;
  SetText(TextName, Localized(item->Name));
  // Back to white first: the card may have shown an active ability before, and its tint would
  // otherwise stay on a passive ability or a weapon.
  for (const auto& sprite : ActiveAbilitySprites)
    if (Engine::UI::Image* image = sprite.Get()) image->Color = Engine::Color::White();
  // Marks an item as new for a single count of levels: with AvailableFromLevel 3 the indicator
  // shows while Levels() holds exactly 4 entries.
  SetShown(IndicatorNew, static_cast<int>(GameData().Levels().size()) == item->AvailableFromLevel + 1);
  // Cleared for every item, since only some passive abilities write a level below.
  SetText(TextAddValue, "");
  SetText(TextInfo, ImprovementInfo(*item, improvement.Level));

  if (const auto* ability = dynamic_cast<const ItemAbility*>(item)) {
    if (ability->IsActive) {
      for (size_t i = 0; i < ActiveAbilitySprites.size() && i < ActiveAbilityColors.size(); ++i)
        if (Engine::UI::Image* image = ActiveAbilitySprites[i].Get()) image->Color = ActiveAbilityColors[i];
    } else {
      const auto& bonus = ToolBox::Get<Configs::ConfigMain>()->BonusItems;
      const ItemAbility* asset = bonus ? bonus->FindAbility(ability->AbilityType) : nullptr;
      // A passive ability with a single value has no levels to tell apart and gets no label.
      // Levels count from 0 in the data and from 1 on the card, so Level 1 reads "lvl.2".
      if (asset != nullptr && asset->ImpactValue.size() > 1)
        SetText(TextAddValue, "lvl." + std::to_string(improvement.Level + 1));
    }
    if (Engine::UI::Image* values = Values.Get()) values->Sprite = ability->InfinitySprite;
  } else if (const auto* weapon = dynamic_cast<const ItemWeapon*>(item)) {
    if (Engine::UI::Image* values = Values.Get()) values->Sprite = weapon->ImpactSprite;
  }

  // At most one of the two buttons is visible; forOneReward or a false EnableButtons hides both.
  SetShown(ButtonGetFree, !forOneReward && free && EnableButtons);
  SetShown(ButtonGetVideoAd, !forOneReward && !free && EnableButtons);
}

void UIImprovementItem::OnClickGetFree() {
  Improvement.RewardedVideo = false;
  // The pointer leads to this card's own copy, which the next SetImprovement overwrites; a
  // receiver that needs the choice for longer must copy it.
  ToolBox::Signals().Send(SignalUIChoiceImprovement{&Improvement});
}

void UIImprovementItem::OnClickGetVideoAd() {
  Controllers::DataHelper& data = GameData();
  // Read once, so the accept report and the video request name the same placement.
  const Controllers::RewardedVideoPlacement placement = UIDialogImprovements::OfferPlacement();
  // Repeated taps, for instance after a video that granted nothing, request the video again but
  // are reported only once per showing.
  if (!acceptReported) {
    acceptReported = true;
    Controllers::Analytics::OnOfferAcceptPopup(data.NewContext(), placement, false);
  }
  Controllers::AdService* ads = Ads();
  if (ads == nullptr) return;
  ads->ShowRewardedVideo(data.NewContext(), placement, [this](bool granted) {
    // Without a grant nothing is sent: the improvement stays in the offer and the card can be
    // tapped again.
    if (!granted) return;
    Improvement.RewardedVideo = true;
    auto& bus = ToolBox::Signals();
    bus.Send(SignalUIChoiceImprovement{&Improvement});
    bus.Send(SignalDecreaseEnemyDifficulty{});
  });
}

}  // namespace Corvans::UI
