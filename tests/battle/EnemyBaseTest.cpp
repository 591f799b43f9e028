#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/bases/EnemyBase.h"
#include "battle/bases/EntityBuilding.h"
#include "battle/controllers/GameController.h"
#include "battle/squad/ControlGroup.h"
#include "battle/soldiers/EntitySoldier.h"
#include "core/signals/SignalsEnemyBases.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigBosses.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "tests/battle/BattleWorld.h"

using namespace BattleTests;
using Corvans::Controllers::EnemyBase;
using Corvans::Entities::EntitySoldier;
using Plovex::Common::ToolBox;

namespace {
// The enemy base signals in the order they were sent, as short labels.
struct BaseSignals : Plovex::Common::IReceive<Corvans::SignalEnterEnemyBase>,
                     Plovex::Common::IReceive<Corvans::SignalLeaveEnemyBase>,
                     Plovex::Common::IReceive<Corvans::SignalUIUpdateWavesProgress>,
                     Plovex::Common::IReceive<Corvans::SignalBossFight>,
                     Plovex::Common::IReceive<Corvans::SignalEnemyBaseCompleted>,
                     Plovex::Common::IReceive<Corvans::SignalLevelComplete>,
                     Plovex::Common::IReceive<Corvans::SignalDestroyBuilding> {
  std::vector<std::string> heard;
  BaseSignals() { ToolBox::Signals().Add(*this); }
  ~BaseSignals() override { ToolBox::Signals().Remove(*this); }
  void HandleSignal(const Corvans::SignalEnterEnemyBase& s) override { heard.push_back(s.BaseCompleted ? "Enter completed" : "Enter"); }
  void HandleSignal(const Corvans::SignalLeaveEnemyBase&) override { heard.push_back("Leave"); }
  void HandleSignal(const Corvans::SignalUIUpdateWavesProgress& s) override {
    heard.push_back("Waves " + std::to_string(s.WavesCount) + " " + std::to_string(s.CurrentWavesCount) + " " +
                    std::to_string(s.EnemiesOnWave) + " " + std::to_string(s.EnemiesLeft));
  }
  void HandleSignal(const Corvans::SignalBossFight&) override { heard.push_back("Boss"); }
  void HandleSignal(const Corvans::SignalEnemyBaseCompleted& s) override {
    heard.push_back("Completed " + std::to_string(s.BaseIndex) + " " + std::to_string(s.Reward));
  }
  void HandleSignal(const Corvans::SignalLevelComplete& s) override { heard.push_back("Level " + std::to_string(s.Reward)); }
  void HandleSignal(const Corvans::SignalDestroyBuilding& s) override { heard.push_back("Building " + std::to_string(s.BaseIndex)); }
  bool Has(const std::string& s) const { return std::find(heard.begin(), heard.end(), s) != heard.end(); }
};

// A level of Campaign_01 with the given base records, its interface and dialogs out of the way
// (the squad is moved by hand here).
struct BaseWorld {
  BattleWorld w;
  explicit BaseWorld(int level, const std::string& records, uint64_t seed = 3) : w(seed) {
    w.Save(R"({"CurrentLevel": )" + std::to_string(level) + R"(, "Money": 1000, "Levels": [)" +
           std::string(static_cast<size_t>(level) * 4, ' ') + "]" + R"(, "LevelState": {"LevelIndex": )" +
           std::to_string(level) + R"(, "LevelNumber": 4, "EnemyBases": )" + records + "}}");
    w.Open("Campaign_01");
    w.Find("LevelInterface").SetActive(false);
    w.Frames(6);
  }
  EnemyBase& Base(size_t i) {
    auto& c = w.Get<Corvans::Controllers::GameController>("GameController");
    return *dynamic_cast<EnemyBase*>(c.EnemyBases.at(i).Get());
  }
  Corvans::Controllers::ControlGroup& Squad() { return w.Get<Corvans::Controllers::ControlGroup>("[SCENE]/ControlGroup"); }
  void MoveSquad(const Engine::Vector3& to) {
    Squad().MoveGroupTo(to, Engine::Quaternion::Identity());
    w.Frames(2);
  }
  void EnterBase(size_t i) { MoveSquad(Base(i).GetTransform().Position()); }
  // Out of the base, on the road before it.
  void LeaveBase(size_t i) { MoveSquad(Base(i).GetTransform().Position() + Engine::Vector3{0, 0, -30}); }
  static void Kill(const std::vector<Engine::Ref<EntitySoldier>>& list) {
    std::vector<EntitySoldier*> alive;
    for (const auto& r : list)
      if (EntitySoldier* s = r.Get(); s && !s->Death) alive.push_back(s);
    for (EntitySoldier* s : alive) {
      s->RemoveImmunity();
      s->BulletAttack(1e7f, -2);
    }
  }
  Corvans::Controllers::DataHelper& Data() { return *ToolBox::Get<Corvans::Controllers::DataHelper>(); }
};

const char* kTwoOpen = R"([{"Index": 0, "Completed": true}, {"Index": 1, "Completed": false}])";
}  // namespace

// Level 1's last base: entering spawns its wave; leaving throws the wave back and deaths outside
// do not complete it; entering again spawns the same wave, and with everyone dead the base is
// saved completed and, being the last, completes the level instead of sending its own reward.
TEST(EnemyBase, EnteringStartsTheFightAndOnlyDeathsInsideCompleteIt) {
  BaseWorld b(1, kTwoOpen);
  EnemyBase& base = b.Base(1);
  ASSERT_TRUE(base.Initialized());
  EXPECT_EQ(base.StaticEnemies().size(), 3u);
  EXPECT_EQ(base.EnemyReward(), 178 / 6);
  BaseSignals signals;
  b.EnterBase(1);
  ASSERT_TRUE(base.SquadInside());
  EXPECT_EQ(base.Enemies().size(), 3u) << "the wave's three paths";
  EXPECT_EQ(signals.heard, (std::vector<std::string>{"Enter", "Waves 1 0 3 3"}));
  b.LeaveBase(1);
  EXPECT_TRUE(base.Enemies().empty()) << "the wave went back to the pool";
  BaseWorld::Kill(base.StaticEnemies());
  b.w.Frames(60);
  EXPECT_FALSE(base.Completed()) << "deaths outside do not complete it";

  signals.heard.clear();
  b.EnterBase(1);
  ASSERT_EQ(base.Enemies().size(), 3u) << "the same wave anew";
  BaseWorld::Kill(base.Enemies());
  EXPECT_TRUE(base.Completed());
  EXPECT_FALSE(base.BaseStopper->ActiveSelf()) << "the barrier is gone";
  for (const auto& r : base.Buildings()) EXPECT_FALSE(r->State()) << "rubble";
  b.w.Frames(240);  // the explosions
  const int levelReward = static_cast<int>(ToolBox::Get<Corvans::Configs::ConfigMain>()->Balance().MultiplierLevelReward * 178);
  EXPECT_TRUE(signals.Has("Level " + std::to_string(levelReward)));
  for (const auto& s : signals.heard) EXPECT_EQ(s.rfind("Completed", 0), std::string::npos) << s;
  EXPECT_TRUE(b.Data().LevelState().EnemyBases[1].Completed);
}

// A three-base level: the last base's two waves come in order, the second one second after
// the first is down; then the boss, chosen among the first three of the series since none
// belongs to level 4, with the base's strength times the boss factors; the base completes
// only when he is dead.
TEST(EnemyBase, WavesComeInOrderThenTheBossAndOnlyHisDeathCompletesTheBase) {
  BaseWorld b(4, R"([{"Index": 0, "Completed": true}, {"Index": 1, "Completed": true}, {"Index": 2, "Completed": false}])");
  EnemyBase& base = b.Base(2);
  ASSERT_EQ(base.WavesCount(), 2);
  ASSERT_TRUE(base.HasBoss());
  BaseSignals signals;
  b.EnterBase(2);
  const size_t first = base.Enemies().size();
  ASSERT_GT(first, 0u);
  b.w.Frames(150);
  BaseWorld::Kill(base.Enemies());
  EXPECT_TRUE(base.WaitingNextGeneration());
  EXPECT_TRUE(base.Enemies().empty());
  b.w.Frames(30);
  EXPECT_TRUE(base.Enemies().empty()) << "a second later, not at once";
  b.w.Frames(40);
  EXPECT_FALSE(base.WaitingNextGeneration());
  ASSERT_FALSE(base.Enemies().empty()) << "the second wave";
  EXPECT_TRUE(signals.Has("Waves 2 1 " + std::to_string(base.Enemies().size()) + " " + std::to_string(base.Enemies().size())));
  b.w.Frames(150);
  BaseWorld::Kill(base.Enemies());
  b.w.Frames(90);
  EXPECT_EQ(base.Boss(), nullptr) << "defenders remain";
  BaseWorld::Kill(base.StaticEnemies());
  EntitySoldier* boss = base.Boss();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(signals.Has("Boss"));
  const auto* bosses = ToolBox::Get<Corvans::Configs::ConfigMain>()->ConfigBosses.Get();
  bool oneOfTheFirstThree = false;
  for (size_t i = 0; i < 3; ++i) oneOfTheFirstThree = oneOfTheFirstThree || bosses->Bosses[i].Get() == base.BossConfig();
  EXPECT_TRUE(oneOfTheFirstThree);
  const auto& balance = ToolBox::Get<Corvans::Configs::ConfigMain>()->Balance();
  EXPECT_FLOAT_EQ(boss->Health, base.Health * balance.BossHealthFactor);
  EXPECT_FLOAT_EQ(boss->Attack, base.Attack * balance.BossAttackFactor);
  EXPECT_EQ(boss->EnemyReward, static_cast<int>(balance.BossRewardFactor * static_cast<float>(base.EnemyReward())));
  b.w.Frames(60);
  EXPECT_FALSE(base.Completed()) << "the boss lives";
  boss->BulletAttack(1e9f, -2);
  EXPECT_TRUE(base.Completed());
}

// A building shot down pays twice a kill's reward once, shows its rubble and tells its base;
// further hits do nothing.
TEST(EnemyBase, ABuildingShotDownPaysOnce) {
  BaseWorld b(1, kTwoOpen);
  EnemyBase& base = b.Base(1);
  ASSERT_FALSE(base.Buildings().empty());
  Corvans::Entities::EntityBuilding& building = *base.Buildings()[0].Get();
  EXPECT_EQ(building.BaseIndex, 1);
  BaseSignals signals;
  const int64_t before = b.Data().GameState().Money;
  building.BulletAttack(building.CurrentHealth - 1, 1000);
  EXPECT_EQ(b.Data().GameState().Money, before);
  building.BulletAttack(5, 1000);
  const int64_t paid = b.Data().GameState().Money - before;
  const int64_t unit = 2 * ToolBox::Get<Corvans::Configs::ConfigMain>()->Balance().EnemyDeathReward(1, 1, 1);
  EXPECT_TRUE(paid == unit || paid == 2 * unit || paid == 3 * unit) << paid << " of " << unit;
  EXPECT_FALSE(building.State());
  EXPECT_FALSE(building.DefaultState->ActiveSelf());
  EXPECT_TRUE(building.DestroiedState->ActiveSelf());
  EXPECT_TRUE(building.IsDeath());
  building.BulletAttack(100, 1000);
  EXPECT_EQ(b.Data().GameState().Money - before, paid);
  EXPECT_EQ(signals.heard, (std::vector<std::string>{"Building 1"}));
}

// The first base of a three-base level taken: the save says so, and the level opened again
// shows it completed (rubble, no barrier, the squad at its respawn point) with the next base's
// defenders the only ones awake.
TEST(EnemyBase, ACompletedBaseIsSavedAndLoadsCompleted) {
  const std::string open = R"([{"Index": 0, "Completed": false}, {"Index": 1, "Completed": false}, {"Index": 2, "Completed": false}])";
  std::string saved;
  {
    BaseWorld b(4, open);
    BaseSignals signals;
    b.EnterBase(0);
    b.w.Frames(150);
    for (int i = 0; i < 4 && !b.Base(0).Completed(); ++i) {
      BaseWorld::Kill(b.Base(0).Enemies());
      BaseWorld::Kill(b.Base(0).StaticEnemies());
      b.w.Frames(150);
    }
    ASSERT_TRUE(b.Base(0).Completed());
    b.w.Frames(120);
    const int reward = static_cast<int>(ToolBox::Get<Corvans::Configs::ConfigMain>()->Balance().MultiplierBaseReward * 175);
    EXPECT_TRUE(signals.Has("Completed 0 " + std::to_string(reward)));
    Platform::DiskWriter::Flush();
    saved = ReadFile(b.w.data.Path() / "save_DataGameState3.json");
  }
  EXPECT_NE(saved.find(R"("EnemyBases":[{"Index":0,"Completed":true},{"Index":1,"Completed":false})"), std::string::npos) << saved;
  BattleWorld w(3);
  w.Save(saved);
  w.Open("Campaign_01");
  w.Find("LevelInterface").SetActive(false);
  w.Frames(6);
  auto& c = w.Get<Corvans::Controllers::GameController>("GameController");
  auto& first = *dynamic_cast<EnemyBase*>(c.EnemyBases.at(0).Get());
  auto& second = *dynamic_cast<EnemyBase*>(c.EnemyBases.at(1).Get());
  EXPECT_TRUE(first.Completed());
  EXPECT_TRUE(first.StaticEnemies().empty());
  EXPECT_FALSE(first.BaseStopper->ActiveSelf());
  for (const auto& r : first.Buildings()) EXPECT_FALSE(r->State());
  for (const auto& r : second.StaticEnemies()) EXPECT_TRUE(r->Owner().ActiveSelf());
  const Engine::Vector3 respawn = w.Find("Levels/Level 4/Enemies/Base 1/RespawnPoint").GetTransform().Position();
  EXPECT_LT(Engine::Vector3::Distance(w.Find("[SCENE]/ControlGroup").GetTransform().Position(), respawn), 0.5f);
}

// A base without waves whose defenders fell while the squad was away completes when the squad
// comes in.
TEST(EnemyBase, ABaseWhoseDefendersFellOutsideCompletesOnEntry) {
  BaseWorld b(1, R"([{"Index": 0, "Completed": false}, {"Index": 1, "Completed": false}])");
  EnemyBase& base = b.Base(0);
  ASSERT_TRUE(base.IsSimpleBase());
  BaseWorld::Kill(base.StaticEnemies());
  b.w.Frames(30);
  EXPECT_FALSE(base.Completed());
  b.EnterBase(0);
  EXPECT_TRUE(base.Completed());
}
