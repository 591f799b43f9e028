#include <gtest/gtest.h>

#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsLevel.h"
#include "core/signals/SignalsMoney.h"
#include "engine/scene/Instantiate.h"
#include "tests/ui/UIWorld.h"
#include "ui/counters/UIMoney.h"
#include "ui/counters/UIMoneyPanel.h"
#include "ui/level/UITutorialHand.h"

using namespace UITests;

// The game screen's coin panel counts up to a new balance while it punches, and ends exactly
// on it; a panel of another currency type shows the coins and ignores the signals; a plain
// money text keeps counting while hidden.
TEST(Widgets, CountersFollowTheBalance) {
  UIWorld w;
  w.Prepare([](Corvans::Data::DataGameState3& s) {
    s.Levels = {{true}, {false}};
    s.CurrentLevel = 1;
    s.Money = 100;
  });
  w.Play();
  w.Send(Corvans::SignalUIHideDialogUpgrades{});
  Engine::SceneObject& hidden = *Engine::CreateObject("Hidden", &w.UI("GameScreen"));
  hidden.AddComponent<Engine::UI::RectTransform>();
  hidden.AddComponent<Engine::UI::Text>();
  hidden.AddComponent<Corvans::UI::UIMoney>();
  Engine::SceneObject& other = *Engine::CreateObject("Other", &w.UI("GameScreen"));
  other.AddComponent<Engine::UI::RectTransform>();
  auto* otherPanel = other.AddComponent<Corvans::UI::UIMoneyPanel>();
  otherPanel->MoneyType = Corvans::Data::PriceType::FREE;
  otherPanel->TextMoney = other.AddComponent<Engine::UI::Text>();
  other.SetActive(false);
  other.SetActive(true);
  EXPECT_EQ(otherPanel->TextMoney->GetText(), "100");
  hidden.SetActive(false);

  const std::string coins = "GameScreen/TopBar/MoneyPanel/Text";
  EXPECT_EQ(w.TextOf(coins), "100");
  w.Data().AddMoney(900, "enemy_reward");
  w.Seconds(0.2f);
  const int halfway = std::stoi(w.TextOf(coins));
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 1000);
  EXPECT_NE(w.UI("GameScreen/TopBar/MoneyPanel").GetTransform().LocalScale().x, 1.0f) << "it punches";
  w.Seconds(0.3f);
  EXPECT_EQ(w.TextOf(coins), "1000");
  EXPECT_EQ(w.UI("GameScreen/TopBar/MoneyPanel").GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(otherPanel->TextMoney->GetText(), "100") << "a FREE panel never refreshes";
  EXPECT_EQ(hidden.GetComponent<Engine::UI::Text>()->GetText(), "1000") << "counted while hidden";

  w.Data().AddHard(7, "level_reward");
  w.Seconds(0.5f);
  EXPECT_EQ(w.TextOf("GameScreen/TopBar/HardPanel/Text"), std::to_string(w.Data().GameState().HardCurrency));
}

// The tutorial hand goes at the first press of the joystick, after its delay when it has one.
TEST(Widgets, TutorialHandLeavesAtTheFirstMove) {
  for (float delay : {-1.0f, 1.0f}) {
    SCOPED_TRACE(delay);
    UIWorld w;
    w.Prepare([](Corvans::Data::DataGameState3& s) {
      s.Levels = {{true}, {false}};
      s.CurrentLevel = 1;
    });
    w.Play();
    w.Send(Corvans::SignalUIHideDialogUpgrades{});
    ASSERT_TRUE(w.Shown("Tutorial/Hand"));
    w.Get<Corvans::UI::UITutorialHand>("Tutorial").HideMovingTutorialDealy = delay;
    w.Send(SignalStartMoving{});
    EXPECT_EQ(w.Shown("Tutorial/Hand"), delay > 0);
    w.Seconds(1.1f);
    EXPECT_FALSE(w.Shown("Tutorial/Hand"));
  }
}
