/*
 * Fills the ability bar from the level state. UpdateAbilities throws the old views away, makes new
 * ones from the templates and keeps a copy of the owned list in `shown`. Two of the signals call
 * it outright, while OnEnable first compares that copy with the level state, since a rebuild would
 * reset running cool-downs. The grenade tutorial signal only touches views that already exist.
 */
#include "ui/abilities/UIAbilities.h"

#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/items/ItemBase.h"
#include "ui/abilities/UIItemAbility.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

namespace {
// Null when the template or the parent is missing, or when the new object has no UIItemAbility;
// callers then pass over that view.
UIItemAbility* AddView(const Engine::AssetRef<Engine::Template>& tmpl,
                       const Engine::Ref<Engine::SceneObject>& parent) {
  Engine::SceneObject* p = parent.Get();
  if (!tmpl || p == nullptr) return nullptr;
  return Engine::Instantiate(*tmpl, p)->GetComponent<UIItemAbility>();
}
}  // namespace

void UIAbilities::Describe(Engine::TypeBuilder<UIAbilities>& t) {
  t.Field("TemplatePassiveAbility", &UIAbilities::TemplatePassiveAbility)
      .Field("TemplateActiveAbility", &UIAbilities::TemplateActiveAbility)
      .Field("TemplateGoldAbility", &UIAbilities::TemplateGoldAbility)
      .Field("PassiveAbilitiesParent", &UIAbilities::PassiveAbilitiesParent)
      .Field("ActiveAttackAbilitiesParent", &UIAbilities::ActiveAttackAbilitiesParent);
}

void UIAbilities::Awake() {
  ToolBox::Signals().Add(*this);
  subscribed = true;
}

void UIAbilities::OnDestroy() {
  if (subscribed) ToolBox::Signals().Remove(*this);
  subscribed = false;
}

void UIAbilities::OnEnable() {
  // `built` is needed beside the comparison: before the first build `shown` is empty and would
  // match a level without abilities, leaving out the money bonus.
  if (!built || !ShowsLevelState()) UpdateAbilities();
}

void UIAbilities::HandleSignal(const SignalUIHideDialogImprovements&) {
  UpdateAbilities();
}

void UIAbilities::HandleSignal(const SignalUIUpdateAbilities&) {
  UpdateAbilities();
}

void UIAbilities::HandleSignal(const SignalUIGrenadeTutorial&) {
  // The views are not filtered by type: each one that has a TutorialHand shows it, and it stays
  // until tapped.
  for (const auto& view : abilityViews)
    if (UIItemAbility* v = view.Get()) v->ShowTutorial(true);
}

// Order and level count too: the same two abilities in swapped places, or one of them a level
// higher, call for a rebuild.
bool UIAbilities::ShowsLevelState() const {
  const auto& owned = GameData().LevelState().AbilityIndexes;
  if (owned.size() != shown.size()) return false;
  for (size_t i = 0; i < owned.size(); ++i)
    if (owned[i].Type != shown[i].Type || owned[i].Level != shown[i].Level) return false;
  return true;
}

void UIAbilities::UpdateAbilities() {
  abilityViews.clear();
  for (const auto* parent : {&PassiveAbilitiesParent, &ActiveAttackAbilitiesParent})
    if (Engine::SceneObject* p = parent->Get()) Plovex::Common::Tools::DestroyChildren(*p);
  const Configs::ConfigMain& config = *ToolBox::Get<Configs::ConfigMain>();
  // Made first so that it heads the passive column. It is not put in abilityViews, which holds
  // owned abilities only.
  if (UIItemAbility* gold = AddView(TemplateGoldAbility, PassiveAbilitiesParent))
    gold->SetImpactValue(config.Balance().BonusMoneyMultiplier);
  const Data::DataLevelState& level = GameData().LevelState();
  for (const Data::Items::AbilityLevel& owned : level.AbilityIndexes) {
    const Data::Items::ItemAbility* asset =
        config.BonusItems ? config.BonusItems->FindAbility(owned.Type) : nullptr;
    if (asset == nullptr) continue;
    UIItemAbility* view = asset->IsActive ? AddView(TemplateActiveAbility, ActiveAttackAbilitiesParent)
                                          : AddView(TemplatePassiveAbility, PassiveAbilitiesParent);
    if (view == nullptr) continue;
    view->SetItem(*asset);
    abilityViews.emplace_back(view);
  }
  // The whole list is copied, including abilities skipped above for want of an asset or a view.
  // Copying only the built ones would make the sizes differ and force a rebuild at every OnEnable.
  shown = level.AbilityIndexes;
  built = true;
}

}  // namespace Corvans::UI
