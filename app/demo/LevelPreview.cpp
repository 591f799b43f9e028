/*
 * Plays the level interface through a fixed script while answering for the level controller and
 * the squad. Awake prepares progress in memory and registers this component under both interfaces,
 * so interface code that asks the tool box for either one reaches it. Update first gets past the
 * loading screen; the signal that the screen closed then starts the numbered steps, which tap
 * buttons by path or send the signals a battle would. Each step returns its wait, and the steps
 * share the level state and the count of fallen soldiers.
 */
#include "app/demo/LevelPreview.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "core/signals/SignalsMoney.h"
#include "core/tools/PlovexLogger.h"
#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "platform/localization/Localization.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"
#include "ui/common/UIBackButton.h"
#include "ui/dialogs/UIDialogRVOffer.h"

namespace Corvans::App::Demo {

using Plovex::Common::ToolBox;

void PreviewBase::Describe(Engine::TypeBuilder<PreviewBase>& t) {
  t.Field("Simple", &PreviewBase::Simple).Field("Boss", &PreviewBase::Boss);
}

void LevelPreview::Describe(Engine::TypeBuilder<LevelPreview>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("Bases", &LevelPreview::Bases)
      .Field("StepFrames", &LevelPreview::StepFrames)
      .Field("Interface", &LevelPreview::Interface)
      .Field("Offer", &LevelPreview::Offer)
      .ExecutionOrder(-9000);
}

void LevelPreview::Awake() {
  // Borrowed progress: whatever the preview does stays in memory.
  ToolBox::Get<Configs::GameSettings>()->IsSaveGame = false;
  Controllers::DataHelper& data = *ToolBox::Get<Controllers::DataHelper>();
  // A new player's level 0 is the tutorial; the preview shows a campaign level.
  if (data.CurrentLevel() == 0) {
    // Index 1 needs a second entry, so a shorter list grows before the current level moves to 1.
    if (data.Levels().size() < 2) data.Levels().resize(2);
    data.GameState().CurrentLevel = 1;
  }
  data.StartLevel();
  Data::DataLevelState& level = data.LevelState();
  // One uncompleted entry for each of Bases, in the same order, so an index means the same base in
  // both lists.
  level.EnemyBases.clear();
  for (int i = 0; i < EnemyBaseCount(); ++i)
    level.EnemyBases.push_back(Data::DataEnemyBase{i, false});
  // Only ever raises the balance: 5 becomes 20, while 50 stays 50.
  if (data.GameState().HardCurrency < 20) data.GameState().HardCurrency = 20;

  // The ability bar shows a button from the start: the squad holds a grenade.
  if (!level.HasAbility(Configs::AbilityType::GRENADE))
    level.AbilityIndexes.emplace_back(Configs::AbilityType::GRENADE);

  ToolBox::AddAs<Controllers::ILevelController>(this);
  ToolBox::AddAs<Controllers::ISquad>(this);
  if (auto* session = Owner().GetComponent<Controllers::SessionData>()) ToolBox::Add(session);
  const Configs::ConfigCommonLevels& order = ToolBox::Get<Configs::ConfigMain>()->Levels();
  // The tool box gets a clone of the level's configuration, not the object held in the level
  // order. With no configuration for this level nothing is added.
  if (const Configs::ConfigLevel* config = order.At(data.CurrentLevel()))
    ToolBox::Add(std::static_pointer_cast<Configs::ConfigLevel>(config->Clone()));
}

// An index past the end of the list answers false. The index must not be negative, as only the
// upper end is checked.
bool LevelPreview::IsBaseCompleted(int index) const {
  const auto& bases = ToolBox::Get<Controllers::DataHelper>()->LevelState().EnemyBases;
  return index < static_cast<int>(bases.size()) && bases[static_cast<size_t>(index)].Completed;
}

void LevelPreview::SaveGameState() {
  ToolBox::Get<Controllers::DataHelper>()->Save();
}

// Moving step from 0 to 1 ends the loading-screen branch of Update. The first step waits
// StepFrames, which gives the improvements dialog time to appear before its card is tapped.
void LevelPreview::HandleSignal(const SignalUILoadingScreenClosed&) {
  ToolBox::Signals().Send(SignalUIShowDialogImprovements{});
  nextStepFrame = Engine::Time::FrameCount() + StepFrames;
  step = 1;
}

Engine::SceneObject* LevelPreview::Find(const char* path) const {
  Engine::SceneObject* root = Interface.Get();
  return root != nullptr ? root->Find(path) : nullptr;
}

bool LevelPreview::Tap(const char* path) {
  return Tap(Interface.Get(), path);
}

// False when the root, the path or the interface system is missing; otherwise the event system's
// answer. It does not check that the object is shown, which is what TapShown adds.
bool LevelPreview::Tap(Engine::SceneObject* root, const char* path) {
  Engine::SceneObject* o = root != nullptr ? root->Find(path) : nullptr;
  Engine::UI::UISystem* ui = Engine::UI::UISystem::Current();
  return o != nullptr && ui != nullptr && ui->Events().TapObject(*o);
}

// Makes the dialog on first use and keeps it, so the tap of step 23 lands on the same instance
// that ShowOffer opened in step 22. Null when no template is set.
Engine::SceneObject* LevelPreview::OfferRoot() {
  if (!offer && Offer) offer = Engine::Instantiate(*Offer);
  return offer.Get();
}

// Suspends at the await until the dialog answers, while Update goes on running steps; one of those
// steps taps the dialog's button.
Engine::Task<> LevelPreview::ShowOffer() {
  Engine::SceneObject* root = OfferRoot();
  auto* dialog = root != nullptr ? root->GetComponent<UI::Dialogs::UIDialogRVOffer>() : nullptr;
  if (dialog == nullptr) co_return;
  bool taken =
      co_await dialog->Show(std::string(Platform::Localization::Localize("DialogStartBonus.Night.Title")),
                            std::string(Platform::Localization::Localize("DialogStartBonus.Night.Body")));
  static Plovex::Common::PlovexLogger logger("LevelPreview", false);
  logger.LogDebug(taken ? "bonus offer taken" : "bonus offer declined");
}

// Hidden or absent objects are passed over. The first shown one ends the search, even if its tap
// then fails.
bool LevelPreview::TapShown(std::initializer_list<const char*> paths) {
  for (const char* path : paths)
    if (Engine::SceneObject* o = Find(path); o != nullptr && o->ActiveInHierarchy()) return Tap(path);
  return false;
}

int LevelPreview::SoldiersCount() const {
  return ToolBox::Get<Controllers::DataHelper>()->Number();
}

// In step 0, nextStepFrame at zero means the Go button has not been seen yet. Once it is shown the
// wait is a third of StepFrames, 60 frames for 180, and then the tap repeats every frame until the
// closing signal moves step on. Space has no effect during this phase.
void LevelPreview::Update() {
  if (step == 0) {
    if (Engine::SceneObject* go = Find("LoadingScreen/Body/Panel/ButtonGo");
        go != nullptr && go->ActiveInHierarchy()) {
      if (nextStepFrame == 0) nextStepFrame = Engine::Time::FrameCount() + StepFrames / 3;
      if (Engine::Time::FrameCount() >= nextStepFrame) Tap("LoadingScreen/Body/Panel/ButtonGo");
    }
    return;
  }
  bool skip = Engine::Input::GetKeyDown(Engine::KeyCode::Space);
  if (!skip && Engine::Time::FrameCount() < nextStepFrame) return;
  // The step number advances before the step's body runs, so each number runs once. With a wait of
  // 180, a step run at frame 1000 puts the next at frame 1180.
  nextStepFrame = Engine::Time::FrameCount() + RunStep(step++);
}

// The order of the cases matters: many tap a button on a screen that an earlier step brought up.
// Results of the taps are ignored, so an absent button leaves its step without effect and the
// script still moves on.
int LevelPreview::RunStep(int s) {
  static Plovex::Common::PlovexLogger logger("LevelPreview", false);
  logger.LogDebug("step " + std::to_string(s) + " at frame " + std::to_string(Engine::Time::FrameCount()) +
                  ", money " + std::to_string(ToolBox::Get<Controllers::DataHelper>()->GameState().Money));
  auto& bus = ToolBox::Signals();
  Controllers::DataHelper& data = *ToolBox::Get<Controllers::DataHelper>();
  auto& bases = data.LevelState().EnemyBases;
  constexpr const char* kCard = "ImprovementsScreen/DialogImprovements/Panel/Cards/Card0/ButtonGetFree";
  constexpr const char* kImprovementsContinue = "ImprovementsScreen/DialogImprovements/Panel/ButtonContinue";
  constexpr const char* kUpgradesContinue = "UpgradesScreen/DialogUpgrades/Panel/ButtonContinue";
  // Each row has up to three buy buttons, and the first one shown is tapped, tried in the order
  // money, hard currency, offer. The strings are named locals because TapShown receives bare
  // pointers into them.
  auto buy = [this](const char* row) {
    const std::string base = std::string("UpgradesScreen/DialogUpgrades/Panel/") + row + "/Buy/";
    const std::string money = base + "ButtonBuyMoney", hard = base + "ButtonBuyHard",
                      offer = base + "ButtonBuyOffer";
    TapShown({money.c_str(), hard.c_str(), offer.c_str()});
  };
  switch (s) {
    case 1:
      // The level's first improvements, then its upgrades, taken as a player would.
      TapShown({kCard});
      break;
    case 2:
      TapShown({kImprovementsContinue});
      break;
    case 3:
      // The upgrades tutorial asks for one tap on each row, in order, before the dialog closes.
      buy("UpgradeNumber");
      break;
    case 4:
      buy("UpgradeAttack");
      break;
    case 5:
      buy("UpgradeHealth");
      break;
    case 6:
      TapShown({kUpgradesContinue});
      break;
    case 7:
      bus.Send(SignalUIUpdateWavesProgress{3, 0, 8, 8});
      break;
    case 8:
      bus.Send(SignalUIUpdateWavesProgress{3, 1, 10, 4});
      data.AddMoney(120, "enemy_reward");
      TapShown({"GameScreen/Abilities/Active/AbilityActive/Button"});
      break;
    case 9:
      bus.Send(SignalRetreat{true});
      break;
    case 10:
      bus.Send(SignalRetreat{false});
      // Marked before the signals go out, so a receiver that asks IsBaseCompleted(0) already hears
      // true.
      if (!bases.empty()) bases[0].Completed = true;
      data.AddMoney(85, "enemy_reward");
      bus.Send(SignalUIUpdateWavesProgress{-1, 0, 0, 0});
      bus.Send(SignalUIUpdateProgressBar{false});
      bus.Send(SignalBeginExplosions{});
      bus.Send(SignalEnemyBaseCompleted{0, 480, false});
      break;
    case 11:
      Tap("BaseRewardScreen/Panel/ButtonContinue");
      break;
    case 12:
      TapShown({kCard});
      break;
    case 13:
      TapShown({kImprovementsContinue});
      break;
    case 14:
      buy("UpgradeAttack");
      break;
    case 15:
      TapShown({kUpgradesContinue});
      break;
    case 16:
      // Two soldiers fall on a captured base: the upgrades button offers their recovery.
      deadSoldiers = 2;
      // The count is set before these signals, so a receiver that asks DeathSoldiersCount gets 2.
      // It stays 2 until UpdateSoldiers clears it.
      bus.Send(SignalDeathCorvan{1001, false});
      bus.Send(SignalDeathCorvan{1002, false});
      bus.Send(SignalEnterUpgradesZone{});
      break;
    case 17:
      TapShown({"ButtonUpgrades/Recovery"});
      break;
    case 18:
      // Short of the revive price: the dialog offers its free revive beside the price.
      data.GameState().HardCurrency = 3;
      // The balance above is written straight into the state; this signal, with an amount of zero,
      // gives receivers something to react to.
      bus.Send(SignalAddHardCurrency{0});
      bus.Send(SignalGameOver{});
      return 2 * StepFrames;  // the countdown runs out before the next step
    case 19:
      Tap("DeathScreen/Panel/Revives/ButtonReviveOffer");
      break;
    case 20:
      // Calls the back button's handler directly instead of tapping an object. The next step makes
      // the same call again.
      if (Engine::SceneObject* root = Interface.Get())
        if (auto* back = root->GetComponent<UI::UIBackButton>()) back->Back();
      break;
    case 21:
      if (Engine::SceneObject* root = Interface.Get())
        if (auto* back = root->GetComponent<UI::UIBackButton>()) back->Back();
      break;
    case 22:
      // The bonus offer a bonus level opens at its start, taken a step later.
      if (Offer) StartRoutine(ShowOffer());
      break;
    case 23:
      Tap(OfferRoot(), "Panel/ButtonShowRV");
      break;
    case 24:
      // All bases are completed before the level's end is announced, so IsBaseCompleted agrees
      // with the signal.
      for (auto& b : bases)
        b.Completed = true;
      bus.Send(SignalUIUpdateProgressBar{false});
      bus.Send(SignalLevelComplete{1200});
      break;
    default:
      // About a billion frames, over half a year at 60 a second. Update adds it to a 64-bit frame
      // count, so the sum does not overflow. Space still gets here, and only sets the same wait
      // again.
      return 1 << 30;  // the preview ends on the level's result
  }
  return StepFrames;
}

}  // namespace Corvans::App::Demo
