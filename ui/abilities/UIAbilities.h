#pragma once
// The ability bar of the game screen: the money bonus first, then every ability the level in
// progress owns, in the order taken; active ones as buttons in their own column. It listens
// to the bus from its creation to its destruction and is rebuilt when the improvements dialog
// closes and on SignalUIUpdateAbilities, each time starting every cool-down from ready. When
// the bar only comes back into sight (a dialog over the game screen closed) with the same
// abilities, it keeps its views and their cool-downs.
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "state/data/DataLevelState.h"

namespace Engine {
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::UI {

class UIItemAbility;

class UIAbilities : public Engine::Component,
                    public Plovex::Common::IReceive<SignalUIHideDialogImprovements>,
                    public Plovex::Common::IReceive<SignalUIUpdateAbilities>,
                    public Plovex::Common::IReceive<SignalUIGrenadeTutorial> {
 public:
  Engine::AssetRef<Engine::Template> TemplatePassiveAbility;
  Engine::AssetRef<Engine::Template> TemplateActiveAbility;
  Engine::AssetRef<Engine::Template> TemplateGoldAbility;
  Engine::Ref<Engine::SceneObject> PassiveAbilitiesParent;
  Engine::Ref<Engine::SceneObject> ActiveAttackAbilitiesParent;

  static void Describe(Engine::TypeBuilder<UIAbilities>& t);
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void HandleSignal(const SignalUIHideDialogImprovements& signal) override;
  void HandleSignal(const SignalUIUpdateAbilities& signal) override;
  void HandleSignal(const SignalUIGrenadeTutorial& signal) override;

  void UpdateAbilities();
  const std::vector<Engine::Ref<UIItemAbility>>& Views() const { return abilityViews; }

 private:
  bool ShowsLevelState() const;

  std::vector<Engine::Ref<UIItemAbility>> abilityViews;
  std::vector<Data::Items::AbilityLevel> shown;  // what the views were built from
  bool built = false;
  bool subscribed = false;
};

}  // namespace Corvans::UI
