#include <gtest/gtest.h>

#include "core/signals/SignalsImprovements.h"
#include "core/tools/DateTimeHelper.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "services/ads/AdService.h"
#include "tests/ui/UIWorld.h"
#include "ui/dialogs/UIDialogRVOffer.h"

using namespace UITests;
using Corvans::Helpers::DateTimeHelper;

namespace {
// Runs the offer dialog's Show on a host routine and keeps its answer.
class OfferCaller : public Engine::Component {
 public:
  int answers = 0;
  bool answer = false;
  void Ask(Corvans::UI::Dialogs::UIDialogRVOffer& dialog) { StartRoutine(Run(dialog)); }

 private:
  Engine::Task<> Run(Corvans::UI::Dialogs::UIDialogRVOffer& dialog) {
    answer = co_await dialog.Show("NIGHT BONUS", "Start with a bonus");
    ++answers;
  }
};
}  // namespace

// The bonus offer shows the caller's texts, offers no way out for 2 s, and answers once:
// taken through the reward offers (granted at once), or declined.
TEST(Offers, BonusOfferDialogAnswersTakenOrDeclined) {
  for (bool take : {true, false}) {
    SCOPED_TRACE(take ? "taken" : "declined");
    UIWorld w;
    w.Play();
    Engine::SceneObject* root =
        Engine::Instantiate(*w.engine.Rt().Assets().LoadTemplate("ui/DialogRVOffer.json"));
    auto* dialog = root->GetComponent<Corvans::UI::Dialogs::UIDialogRVOffer>();
    OfferCaller* caller = Engine::CreateObject("Caller")->AddComponent<OfferCaller>();
    caller->Ask(*dialog);
    auto shown = [&](const std::string& path) { return root->Find(path)->ActiveInHierarchy(); };
    auto tap = [&](const std::string& path) {
      return Engine::UI::UISystem::Current()->Events().TapObject(*root->Find(path));
    };
    ASSERT_TRUE(root->ActiveInHierarchy());
    EXPECT_EQ(root->Find("Panel/Ribbon/Text")->GetComponent<Engine::UI::Text>()->GetText(), "NIGHT BONUS");
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    w.Seconds(1.9f);
    EXPECT_FALSE(shown("Panel/ButtonNoThanks"));
    w.Seconds(0.2f);
    EXPECT_TRUE(shown("Panel/ButtonNoThanks"));
    ASSERT_TRUE(tap(take ? "Panel/ButtonShowRV" : "Panel/ButtonNoThanks"));
    w.Frames(2);
    EXPECT_EQ(caller->answers, 1);
    EXPECT_EQ(caller->answer, take);
    EXPECT_FALSE(root->ActiveInHierarchy());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    if (take) {
      EXPECT_EQ(Plovex::Common::ToolBox::Get<Corvans::Controllers::AdService>()->Placement(),
                Corvans::Controllers::RewardedVideoPlacement::START_BONUS_LEVEL);
    }
  }
}

// The free hard currency: a claim pays 5 gems and starts the 4-hour cool-down, which the save
// keeps across a restart; once the interval has passed since the claim it is offered again.
TEST(Offers, FreeHardCurrencyCoolsDownAcrossARestart) {
  UIWorld w;
  w.Prepare([](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
    s.HardCurrency = 0;
    s.LastTimeHardForReward = 0;
  });
  w.Play();
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  const std::string button = "GameScreen/TopBar/FreeHard/";
  ASSERT_TRUE(w.Shown(button + "AvailableLayer"));
  EXPECT_EQ(w.TextOf(button + "AvailableLayer/Value"), "5");
  ASSERT_TRUE(w.Tap(button + "AvailableLayer/GetButton"));
  EXPECT_EQ(w.Data().GameState().HardCurrency, 5);
  const int64_t claimed = w.Data().GameState().LastTimeHardForReward;
  EXPECT_NEAR(static_cast<double>(claimed), static_cast<double>(DateTimeHelper::CurrentTimeSeconds()), 2);
  w.Frames(1);
  EXPECT_FALSE(w.Shown(button + "AvailableLayer"));
  // The wall clock may tick a second between the claim and the look.
  auto fourHoursLeft = [&] {
    std::string t = w.TextOf(button + "TimerLayer/Text");
    return t == "04:00:00" || t == "03:59:59" || t == "03:59:58";
  };
  EXPECT_TRUE(fourHoursLeft()) << w.TextOf(button + "TimerLayer/Text");

  // A restart: the level is left (saved) and entered again.
  w.Load("Menu");
  w.Play();
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  w.Frames(1);
  EXPECT_FALSE(w.Shown(button + "AvailableLayer"));
  EXPECT_TRUE(fourHoursLeft()) << w.TextOf(button + "TimerLayer/Text");

  // One second short of the interval, and then the interval itself.
  w.Data().GameState().LastTimeHardForReward = DateTimeHelper::CurrentTimeSeconds() - 14400 + 2;
  w.Frames(1);
  EXPECT_FALSE(w.Shown(button + "AvailableLayer"));
  w.Data().GameState().LastTimeHardForReward = DateTimeHelper::CurrentTimeSeconds() - 14400;
  w.Frames(1);
  EXPECT_TRUE(w.Shown(button + "AvailableLayer"));
}
