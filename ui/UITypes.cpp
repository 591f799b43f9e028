/*
 * Gathers the interface components into one registration call, so that scenes and templates can
 * name them in their data. RegisterUITypes first brings in the state and services types, then asks
 * for the type description of each component in turn and discards the result, wanting only the
 * registration. Engine components such as Canvas or Button are not listed here; MenuWorld
 * registers them through its own call to RegisterEngineTypes.
 */
#include "ui/dialogs/UIBossItem.h"
#include "ui/dialogs/UIDialogBonusLevelComplete.h"
#include "ui/dialogs/UIDialogBonusLevelFailed.h"
#include "ui/dialogs/UIDialogBossesProgress.h"
#include "ui/level/UIEnemyStatsPanel.h"
#include "ui/level/UIPanelBasesProgress.h"
#include "ui/UITypes.h"

#include "engine/data/TypeOf.h"
#include "services/ServicesTypes.h"
#include "state/StateTypes.h"
#include "ui/abilities/UIAbilities.h"
#include "ui/abilities/UIItemAbility.h"
#include "ui/common/UIBackAction.h"
#include "ui/common/UIBackButton.h"
#include "ui/common/UIItems.h"
#include "ui/common/UILocalize.h"
#include "ui/common/UIPauseGame.h"
#include "ui/common/UIProgressBar.h"
#include "ui/counters/UIMoney.h"
#include "ui/counters/UIMoneyPanel.h"
#include "ui/dialogs/UIDialogBaseReward.h"
#include "ui/dialogs/UIDialogDeath.h"
#include "ui/dialogs/UIDialogLevelComplete.h"
#include "ui/dialogs/UIDialogPause.h"
#include "ui/dialogs/UIDialogRVOffer.h"
#include "ui/dialogs/UIShopHardForRewardButton.h"
#include "ui/improvements/UIDialogImprovements.h"
#include "ui/improvements/UIImprovementItem.h"
#include "ui/level/UIController.h"
#include "ui/level/UILevelProgressBar.h"
#include "ui/level/UILoadingScreen.h"
#include "ui/level/UIMessagePanel.h"
#include "ui/level/UIRewardTimer.h"
#include "ui/level/UITutorialHand.h"
#include "ui/menu/LevelMapPoint.h"
#include "ui/menu/MapController.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/UICameraScroll.h"
#include "ui/menu/UISelectedLevelPanel.h"
#include "ui/menu/UISoundSwitch.h"
#include "ui/upgrades/UIButtonUpgrade.h"
#include "ui/upgrades/UIDialogUpgrades.h"
#include "ui/upgrades/UIUpgradeItem.h"

namespace Corvans {

// A new interface component needs its header above and a line in this list before authored data
// can rely on its name. The call can be made more than once in a process: each MenuWorld a test
// builds makes it again.
void RegisterUITypes() {
  // Callers need no separate calls for these two groups.
  RegisterStateTypes();
  RegisterServicesTypes();
  using namespace UI;
  Engine::TypeOf<UIButtonSimple>();
  Engine::TypeOf<UICommonItem>();
  Engine::TypeOf<UIItemSimple>();
  // The leading :: is needed because inside Corvans a plain UI means Corvans::UI, while the
  // progress bar lives in the global UI namespace.
  Engine::TypeOf<::UI::UIProgressBar>();
  Engine::TypeOf<UIPauseGame>();
  Engine::TypeOf<UILocalize>();
  Engine::TypeOf<UIBackAction>();
  Engine::TypeOf<UIBackButton>();
  Engine::TypeOf<UIMoney>();
  Engine::TypeOf<UIHardCurrency>();
  Engine::TypeOf<UIMoneyPanel>();
  Engine::TypeOf<UIController>();
  Engine::TypeOf<UIMessagePanel>();
  Engine::TypeOf<UILevelProgressBar>();
  Engine::TypeOf<UILoadingScreen>();
  Engine::TypeOf<UITutorialHand>();
  Engine::TypeOf<UIRewardTimer>();
  Engine::TypeOf<Dialogs::UIDialogPause>();
  Engine::TypeOf<Dialogs::UIDialogRVOffer>();
  Engine::TypeOf<UIShopHardForRewardButton>();
  Engine::TypeOf<Data::UIDialogDeath>();
  Engine::TypeOf<Data::UIDialogBaseReward>();
  Engine::TypeOf<Data::UIDialogLevelComplete>();
  Engine::TypeOf<Controllers::MenuController>();
  Engine::TypeOf<Controllers::MapController>();
  Engine::TypeOf<Entities::LevelMapPoint>();
  Engine::TypeOf<UICameraScroll>();
  Engine::TypeOf<UISelectedLevelPanel>();
  // The sound switch test names this type in its scene text and calls OnClickSound on it by name.
  Engine::TypeOf<UISoundSwitch>();
  Engine::TypeOf<UIUpgradeItem>();
  Engine::TypeOf<UIDialogUpgrades>();
  Engine::TypeOf<UIButtonUpgrade>();
  Engine::TypeOf<UIImprovementItem>();
  Engine::TypeOf<UIDialogImprovements>();
  // The bar's templates carry this component, and UIAbilities looks for it on each instance it
  // makes, so the view type is needed as much as the bar itself.
  Engine::TypeOf<UIItemAbility>();
  Engine::TypeOf<UIAbilities>();
  Engine::TypeOf<UIBossItem>();
  Engine::TypeOf<UIDialogBossesProgress>();
  Engine::TypeOf<UIDialogBonusLevelComplete>();
  Engine::TypeOf<UIDialogBonusLevelFailed>();
  Engine::TypeOf<UIPanelBasesProgress>();
  Engine::TypeOf<UIEnemyStatsPanel>();
}

}  // namespace Corvans
