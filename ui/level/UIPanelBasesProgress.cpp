/*
 * Shows how far the player has come through the bases of a location as a row of icons. Awake
 * collects the icons in child order, which makes a child's place its slot number. Each enable
 * works out the next slot from the saved progress, sets the sprites, and lets the newest completed
 * icon and then the next one pop in by timer.
 */
#include "ui/level/UIPanelBasesProgress.h"

#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

void UIPanelBasesProgress::Describe(Engine::TypeBuilder<UIPanelBasesProgress>& t) {
  using P = UIPanelBasesProgress;
  t.Field("FillIconsParent", &P::FillIconsParent)
      .Field("IconNextLocation", &P::IconNextLocation)
      .Field("SpriteCompleted", &P::SpriteCompleted)
      .Field("SpriteNextBase", &P::SpriteNextBase)
      .Field("ShowTime", &P::ShowTime);
}

void UIPanelBasesProgress::Awake() {
  fillIcons.clear();
  Engine::SceneObject* parent = FillIconsParent.Get();
  if (parent == nullptr) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (auto* image = parent->Child(i)->GetComponent<Engine::UI::Image>()) fillIcons.emplace_back(image);
}

void UIPanelBasesProgress::OnEnable() {
  Controllers::DataHelper& data = GameData();
  const int level = data.CurrentLevel();
  // Slots run on across the levels of one location. If a level had 4 bases, say, the second level
  // of a location with 1 base done would give 1 + 4 * 1 = 5.
  nextSlot = data.LevelState().NumberCompletedBasesOnLevel() + kBasesPerLevel * (level % kLevelsPerLocation);
  for (size_t i = 0; i < fillIcons.size(); ++i) {
    Engine::UI::Image* icon = fillIcons[i].Get();
    if (icon == nullptr) continue;
    const int k = static_cast<int>(i);
    // With nextSlot 3, icons 0 to 2 are completed, icon 3 is the next base and the later ones are
    // hidden.
    icon->Owner().SetActive(k <= nextSlot);
    icon->Sprite = k < nextSlot ? SpriteCompleted : SpriteNextBase;
  }
  // At slot 0 there is no completed icon to pop in, and past the last icon there is no next one.
  if (nextSlot > 0) PopIn(static_cast<size_t>(nextSlot - 1), ShowTime);
  if (nextSlot < static_cast<int>(fillIcons.size())) PopIn(static_cast<size_t>(nextSlot), ShowTime * 2);
  const auto* settings = ToolBox::Get<Configs::GameSettings>();
  const size_t location = static_cast<size_t>(level / kLevelsPerLocation);
  if (Engine::UI::Image* next = IconNextLocation.Get(); next && settings && location < settings->LevelIcons.size())
    next->Sprite = settings->LevelIcons[location];
}

Engine::UI::Image* UIPanelBasesProgress::Slot(size_t i) const {
  return i < fillIcons.size() ? fillIcons[i].Get() : nullptr;
}

void UIPanelBasesProgress::PopIn(size_t slot, float delay) {
  Engine::UI::Image* icon = Slot(slot);
  if (icon == nullptr) return;
  // Undoes the activation made in OnEnable, so the icon appears only when its timer fires.
  icon->Owner().SetActive(false);
  Engine::Ref<Engine::UI::Image> ref(icon);
  const float punch = ShowTime * 0.5f;
  Plovex::Common::Tools::StartTimer(*this, delay, [ref, punch] {
    Engine::UI::Image* i = ref.Get();
    if (i == nullptr) return;
    i->Owner().SetActive(true);
    Engine::Tweens::PunchScale(i->Owner().GetTransform(), Engine::Vector3{0.3f, 0.3f, 0.3f}, punch, 1, 1)
        .SetUnscaledTime();
  });
}

}  // namespace Corvans::UI
