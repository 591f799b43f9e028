// The bosses-progress dialog between a boss level and its level-complete dialog: the series
// with the beaten marks, the final boss hidden until the third is beaten.
#include <gtest/gtest.h>

#include "core/signals/SignalsEnemyBases.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/controllers/SessionData.h"
#include "tests/ui/UIWorld.h"

using namespace UITests;

namespace {
struct BossCase {
  const char* name;
  int level;         // the boss's level (ConfigBosses: 10, 15, 24, 32)
  int currentBoss;   // before the level
  const char* lastTitle;  // the final slot's name while the dialog waits
};

std::string Title(UIWorld& w, int slot) {
  return w.UI("DialogBossesProgress/Panel/Slots/Slot " + std::to_string(slot) + "/Title").GetComponent<Engine::UI::Text>()->GetText();
}
bool Beaten(UIWorld& w, int slot) { return w.Shown("DialogBossesProgress/Panel/Slots/Slot " + std::to_string(slot) + "/Beaten"); }
}  // namespace

TEST(BossesProgress, MarksTheBossAndRevealsTheFinalOneAfterTheThird) {
  const BossCase cases[] = {{"first", 10, 0, "???"}, {"third", 24, 2, "General Voss"}, {"final", 32, 3, "General Voss"}};
  for (const BossCase& c : cases) {
    SCOPED_TRACE(c.name);
    UIWorld w;
    w.PlayLevel(c.level, [&](Corvans::Data::DataGameState3& s) { s.BossesState.CurrentBoss = c.currentBoss; });
    w.Send(Corvans::SignalLevelComplete{100});
    w.Frames(2);
    ASSERT_TRUE(w.Shown("DialogBossesProgress"));
    EXPECT_FALSE(w.Shown("LevelCompleteScreen"));
    EXPECT_EQ(Title(w, 1), "Colonel Kraag");
    EXPECT_EQ(Title(w, 4), c.currentBoss == 3 ? "General Voss" : "???");
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Beaten(w, slot), slot <= c.currentBoss) << slot;
    w.Seconds(1.1f);
    EXPECT_TRUE(Beaten(w, c.currentBoss + 1));
    EXPECT_EQ(w.Data().GameState().BossesState.CurrentBoss, c.currentBoss + 1);
    w.Seconds(1.1f);
    EXPECT_EQ(Title(w, 4), c.lastTitle);
    ASSERT_TRUE(w.Tap("DialogBossesProgress/Panel/ButtonContinue"));
    w.Frames(2);
    EXPECT_FALSE(w.Shown("DialogBossesProgress"));
    EXPECT_TRUE(w.Shown("LevelCompleteScreen"));
  }
}

// A level that is not the current boss's shows no bosses dialog; nor does a bonus level
// (its controller answers its finish itself).
TEST(BossesProgress, NoDialogWithoutTheCurrentBossNorOnABonusLevel) {
  {
    UIWorld w;
    w.PlayLevel(10, [](Corvans::Data::DataGameState3& s) { s.BossesState.CurrentBoss = 1; });
    w.Send(Corvans::SignalLevelComplete{100});
    w.Frames(2);
    EXPECT_FALSE(w.Shown("DialogBossesProgress"));
    EXPECT_TRUE(w.Shown("LevelCompleteScreen"));
  }
  {
    UIWorld w(1280, 720, R"([{}])", true);
    w.PlayLevel(5, [](Corvans::Data::DataGameState3&) {});
    Plovex::Common::ToolBox::Get<Corvans::Controllers::SessionData>()->BonusLevel = true;
    w.Send(Corvans::SignalLevelComplete{0});
    w.Frames(2);
    EXPECT_FALSE(w.Shown("LevelCompleteScreen"));
  }
}

// The second level of a location with one base completed: four completed slots, the next
// base at slot 4 and the rest hidden; the base just completed and the next one pop in late.
TEST(BasesProgress, DrawsTheWayThroughTheLocation) {
  UIWorld w;
  w.PlayLevel(4, [](Corvans::Data::DataGameState3& s) {
    s.LevelState.EnemyBases = {{0, true}, {1, false}, {2, false}};
  });
  w.Send(Corvans::SignalEnemyBaseCompleted{0, 100, false});
  w.Seconds(0.3f);
  ASSERT_TRUE(w.Shown("BaseRewardScreen/Panel/BasesProgress"));
  auto slot = [&](int i) { return "BaseRewardScreen/Panel/BasesProgress/Slots/Slot " + std::to_string(i + 1); };
  for (int i : {0, 1, 2}) EXPECT_TRUE(w.Shown(slot(i))) << i;
  EXPECT_FALSE(w.Shown(slot(3)));
  EXPECT_FALSE(w.Shown(slot(4)));
  w.Seconds(0.9f);
  EXPECT_TRUE(w.Shown(slot(3)));
  EXPECT_FALSE(w.Shown(slot(4)));
  w.Seconds(0.8f);
  EXPECT_TRUE(w.Shown(slot(4)));
  for (int i = 5; i < 9; ++i) EXPECT_FALSE(w.Shown(slot(i))) << i;
  EXPECT_EQ(w.UI(slot(3)).GetComponent<Engine::UI::Image>()->Sprite->Path(), "ui/sprites/Check.json");
  EXPECT_EQ(w.UI(slot(4)).GetComponent<Engine::UI::Image>()->Sprite->Path(), "ui/sprites/Flag.json");
}
