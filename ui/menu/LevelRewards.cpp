/*
 * Picks the reward icons of a level and fills a panel with them. RewardIcons decides which sprites
 * appear and in what order, ShowRewardItems turns such a list into item copies, and neither keeps
 * state between calls.
 */
#include "ui/menu/LevelRewards.h"

#include "core/tools/Tools.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "state/configs/ConfigBonusItems.h"
#include "state/configs/ConfigLevel.h"
#include "state/items/ItemBase.h"
#include "ui/common/UIItems.h"

namespace Corvans::UI {

std::vector<Engine::AssetRef<Engine::UI::Sprite>> RewardIcons(const Configs::ConfigLevel& level,
                                                              bool completed, int openedLevels,
                                                              const Configs::ConfigBonusItems* items,
                                                              const LevelRewardIcons& icons) {
  // Levels of the other types ignore `completed` and the item list.
  if (!level.IsNormal()) return {icons.Diamond};
  std::vector<Engine::AssetRef<Engine::UI::Sprite>> out{icons.Coin};
  if (completed) return out;
  out.push_back(icons.Diamond);
  // A null list only drops the item icons. With two new items an uncompleted level gives four
  // icons: coin, diamond and the two items.
  if (items != nullptr)
    for (const Data::Items::ItemBase* item : items->GetNewAvailableItemsFor(openedLevels))
      out.push_back(item->Icon);
  return out;
}

void ShowRewardItems(Engine::SceneObject& panel, const Engine::Template& itemTemplate,
                     const std::vector<Engine::AssetRef<Engine::UI::Sprite>>& icons) {
  // Without this, each call would add its icons behind the earlier ones.
  Plovex::Common::Tools::DestroyChildren(panel);
  for (const auto& icon : icons) {
    Engine::SceneObject* copy = Engine::Instantiate(itemTemplate, &panel);
    UICommonItem* item = copy != nullptr ? copy->GetComponent<UICommonItem>() : nullptr;
    if (item != nullptr && item->Icon) item->Icon->Sprite = icon;
  }
}

}  // namespace Corvans::UI
