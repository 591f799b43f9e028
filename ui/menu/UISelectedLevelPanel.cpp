/*
 * Show fills the card in one pass: it finds the level in the level order, writes its texts and
 * icon, then sets the stars, reward icons, reason and play caption from the saved progress.
 * CanOpenLevel supplies both the return value and the reason shown. The widgets are touched only
 * once the services and the level's config have been found.
 */
#include "ui/menu/UISelectedLevelPanel.h"

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "ui/menu/LevelAvailability.h"
#include "ui/menu/LevelRewards.h"
#include "ui/menu/MenuHelpers.h"

namespace Corvans::UI {

namespace {
// LEVEL breaks out to the mission key after the switch, which also serves a value outside the
// enum.
const char* TypeKey(Configs::LevelType type) {
  switch (type) {
    case Configs::LevelType::NIGHT:
      return "Menu.TypeNight";
    case Configs::LevelType::HELICOPTER:
      return "Menu.TypeHelicopter";
    case Configs::LevelType::LEVEL:
      break;
  }
  return "Menu.TypeMission";
}
}  // namespace

void UISelectedLevelPanel::Describe(Engine::TypeBuilder<UISelectedLevelPanel>& t) {
  t.Field("TextLevelNumber", &UISelectedLevelPanel::TextLevelNumber)
      .Field("TextMissionName", &UISelectedLevelPanel::TextMissionName)
      .Field("ImageLevelType", &UISelectedLevelPanel::ImageLevelType)
      .Field("TextLevelType", &UISelectedLevelPanel::TextLevelType)
      .Field("PanelStars", &UISelectedLevelPanel::PanelStars)
      .Field("PanelRewardItems", &UISelectedLevelPanel::PanelRewardItems)
      .Field("TemplateRewardItem", &UISelectedLevelPanel::TemplateRewardItem)
      .Field("SpriteCoin", &UISelectedLevelPanel::SpriteCoin)
      .Field("SpriteDiamond", &UISelectedLevelPanel::SpriteDiamond)
      .Field("TextUnavailable", &UISelectedLevelPanel::TextUnavailable)
      .Field("TextButtonPlay", &UISelectedLevelPanel::TextButtonPlay);
}

bool UISelectedLevelPanel::Show(int level, const Engine::AssetRef<Engine::UI::Sprite>& typeIcon) {
  using Plovex::Common::ToolBox;
  // Stored ahead of the checks, so ShownLevel() gives the requested level even when Show returns
  // early and the card still holds its previous content.
  shownLevel = level;
  if (!ToolBox::Has<Controllers::DataHelper>() || !ToolBox::Has<Configs::ConfigMain>()) return false;
  Controllers::DataHelper& data = *ToolBox::Get<Controllers::DataHelper>();
  const Configs::ConfigMain& configMain = *ToolBox::Get<Configs::ConfigMain>();
  const Configs::ConfigLevel* config = configMain.Levels().At(level);
  if (config == nullptr) return false;

  // Index 0 is the tutorial, so the others need no offset: index 3 is shown as number 3.
  SetText(TextLevelNumber,
          level == 0 ? Localized("Menu.Tutorial") : Localized("Menu.Level") + " " + std::to_string(level));
  SetText(TextMissionName, Localized(config->MissionName));
  SetText(TextLevelType, Localized(TypeKey(config->LevelType)));
  if (Engine::UI::Image* image = ImageLevelType.Get()) image->Sprite = typeIcon;

  // The saved list may be shorter than the level order; the size test comes first so that a level
  // past its end counts as not completed.
  const bool completed =
      level < static_cast<int>(data.Levels().size()) && data.Levels()[static_cast<size_t>(level)].Completed;
  SetShown(PanelStars, completed);
  std::string reason;
  const bool playable = CanOpenLevel(*config, &reason);
  if (PanelRewardItems && TemplateRewardItem)
    ShowRewardItems(*PanelRewardItems, *TemplateRewardItem,
                    RewardIcons(*config, completed, static_cast<int>(data.Levels().size()),
                                configMain.BonusItems.Get(), {SpriteCoin, SpriteDiamond}));
  // The reason is a localization key, used only when the level cannot be opened; otherwise the
  // text is emptied and its object hidden.
  if (Engine::UI::Text* text = TextUnavailable.Get()) {
    text->Owner().SetActive(!playable);
    text->SetText(playable ? std::string() : Localized(reason));
  }
  SetText(TextButtonPlay, Localized(LevelInProgress(data, level) ? "UI.Continue" : "Menu.Play"));
  return playable;
}

}  // namespace Corvans::UI
