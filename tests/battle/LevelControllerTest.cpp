/*
 * Plays a four-base level through the real GameController and checks what it does in the first
 * frames: choosing the layout, matching saved records to bases, placing the squad and announcing
 * the level. FourBaseLevel writes a level configuration and a save, then opens the fixture scene.
 * The tests then step frames or send signals through the shared ToolBox and compare fixture state,
 * saved records, analytics events and the messages InterfaceSignals collected. The ToolBox is
 * global, so tests that loop over cases build a new level for each one and unload the scene before
 * the next. Settings and saves must be in place before the frame that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/components/LookAtComponent.h"
#include "battle/controllers/GameController.h"
#include "battle/pool/CommonPool.h"
#include "battle/entities/EntityHealingPoint.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "engine/data/Json.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "platform/storage/DiskWriter.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"
#include "tests/battle/BattleWorld.h"

using namespace BattleTests;
using Corvans::Controllers::GameController;
using Engine::Vector3;
using Plovex::Common::ToolBox;

namespace {
// Listens for the level controller's messages to the interface.
struct InterfaceSignals : Plovex::Common::IReceive<Corvans::SignalLevelLoaded>,
                          Plovex::Common::IReceive<Corvans::SignalUIShowMessage>,
                          Plovex::Common::IReceive<Corvans::SignalUIHideMessage>,
                          Plovex::Common::IReceive<Corvans::SignalUIShowDialogUpgrades>,
                          Plovex::Common::IReceive<Corvans::SignalUIHideDialogUpgrades>,
                          Plovex::Common::IReceive<Corvans::SignalUIShowDialogImprovements> {
  // Messages in order of arrival, so comparing the whole vector checks order and count as well as
  // content. Tests clear it to drop the LevelLoaded entry before checking later messages.
  std::vector<std::string> heard;
  Engine::SceneObject* loaded = nullptr;
  // The bus is given this object itself, so the destructor has to remove it; otherwise signals in
  // a later test would go to a destroyed listener.
  InterfaceSignals() { ToolBox::Signals().Add(*this); }
  ~InterfaceSignals() override { ToolBox::Signals().Remove(*this); }
  void HandleSignal(const Corvans::SignalLevelLoaded& s) override {
    loaded = s.Level;
    heard.push_back("LevelLoaded");
  }
  void HandleSignal(const Corvans::SignalUIShowMessage& s) override { heard.push_back("ShowMessage " + s.Message); }
  void HandleSignal(const Corvans::SignalUIHideMessage&) override { heard.push_back("HideMessage"); }
  void HandleSignal(const Corvans::SignalUIShowDialogUpgrades&) override { heard.push_back("ShowUpgrades"); }
  void HandleSignal(const Corvans::SignalUIHideDialogUpgrades&) override { heard.push_back("HideUpgrades"); }
  void HandleSignal(const Corvans::SignalUIShowDialogImprovements&) override { heard.push_back("ShowImprovements"); }
};

// Level `level` of the order plays the fixture scene's four-base layout (Levels[1], at x 100).
struct FourBaseLevel {
  BattleWorld w;
  // Declared after the BattleWorld, so it is added once the world exists and removed before the
  // world is destroyed. It is also listening before Start() opens the scene, so a message sent in
  // frame 0 would be caught.
  InterfaceSignals signals;
  static constexpr float kX = 100;

  // Returns with frame 0 already run: expectations placed right after it see the layout chosen and
  // the squad placed, and the next Frames(1) is frame 1. `levels` and `records` are JSON arrays
  // pasted into the save as they are.
  void Start(int level, const std::string& levels, const std::string& records, const std::string& levelExtra = "") {
    // The level number is padded to two digits, so level 2 is written to Level_02.json and the
    // tutorial to Level_00.json.
    const std::string file = "configs/levels/campaign/Level_" + std::string(level < 10 ? "0" : "") + std::to_string(level) + ".json";
    // Every level number gets the same scene and layout, so the tests vary only the progress and
    // the rules tied to the number. The four rewards follow the order of the bases.
    w.engine.Assets().Write(file, R"({"type": "Corvans.Configs.ConfigLevel", "SceneName": "FourBases",
      "LevelIndexOnScene": 1, "MissionName": "Missions.Level_)" + std::to_string(level) + R"(", "EnemyRewards": [100, 200, 300, 400]})");
    // `levelExtra` lands directly behind the records array inside LevelState, so a non-empty value
    // has to bring its own leading comma, as `, "WeaponIndexes": [1]` does.
    w.Save(R"({"CurrentLevel": )" + std::to_string(level) + R"(, "Levels": )" + levels + R"(,
      "LevelState": {"LevelIndex": )" + std::to_string(level) + R"(, "EnemyBases": )" + records + levelExtra + "}}");
    w.OpenFixture("FourBases.json", "FourBases");
  }
  GameController& Controller() { return w.Get<GameController>("GameController"); }
  // Finds a base by its scene path, independently of the controller's EnemyBases, so it also works
  // when that list is empty. Base 2 sits one level deeper, under Group. `i` must be 0 to 3, and a
  // renamed base is not found.
  FixtureEnemyBase& Base(int i) {
    static const char* paths[] = {"Levels/Four Bases/Enemies/Base 0", "Levels/Four Bases/Enemies/Base 1",
                                  "Levels/Four Bases/Enemies/Group/Base 2", "Levels/Four Bases/Enemies/Base 3"};
    return w.Get<FixtureEnemyBase>(paths[i]);
  }
  FixtureSquad& Squad() { return w.Get<FixtureSquad>("[SCENE]/ControlGroup"); }
  // One flag per healing point, in the controller's order; an empty reference counts as not shown.
  // There are five points for four bases: point 0 belongs to having taken none, point n to having
  // taken n.
  std::vector<bool> HealingShown() {
    std::vector<bool> out;
    for (const auto& p : Controller().HealingPoints()) out.push_back(p && p->ActiveSelf());
    return out;
  }
  std::vector<bool> Alive() {
    std::vector<bool> out;
    for (int i = 0; i < 4; ++i) out.push_back(Base(i).staticEnemiesActive);
    return out;
  }
  // Reads the records of the level state in memory, not the file on disk. The vector has one entry
  // per record, so comparing it with four values also proves that no record is surplus or missing.
  std::vector<bool> Saved() {
    std::vector<bool> out;
    for (const auto& r : ToolBox::Get<Corvans::Controllers::DataHelper>()->LevelState().EnemyBases) out.push_back(r.Completed);
    return out;
  }
};

// An entry's position is its level number: 0 and 1 are completed and 2 is the first open one.
// Starting level 2 with it is new progress, starting level 1 is a replay.
const char* kFurthestIsTwo = R"([{"Completed": true}, {"Completed": true}, {"Completed": false}])";
}  // namespace

// Frame 0 chooses and places; frame 1 initialises the bases from the save; frame 2 moves the
// squad to the last respawn point reached. The Part's re-entry case: bases 0 and 1 taken.
TEST(LevelController, ReenteringAFourBaseLevelWithTwoBasesTakenRestartsAtTheSecondBase) {
  FourBaseLevel l;
  l.Start(2, kFurthestIsTwo, R"([{"Index": 0, "Completed": true}, {"Index": 1, "Completed": true},
                                 {"Index": 2, "Completed": false}, {"Index": 3, "Completed": false}])");
  auto& c = l.Controller();
  EXPECT_FALSE(l.w.engine.Rt().ActiveScene().Root(5)->Child(0)->ActiveSelf()) << "the other layout is switched off";
  EXPECT_EQ(l.Squad().GetTransform().Position(), Vector3(FourBaseLevel::kX, 0, -4)) << "frame 0: at the level's respawn point";
  EXPECT_NEAR(l.Squad().GetTransform().EulerAngles().y, 90, 1e-3f);
  // The level is announced in frame 1, not while it is being placed.
  EXPECT_TRUE(l.signals.heard.empty());

  l.w.Frames(1);
  ASSERT_EQ(l.signals.heard, std::vector<std::string>{"LevelLoaded"});
  EXPECT_EQ(l.signals.loaded, &l.w.Find("Levels/Four Bases"));
  ASSERT_EQ(c.EnemyBases.size(), 4u) << "depth first, the switched-off base skipped";
  // Base 2 is nested and Base 3 is not, so rewards of 300 and 400 in this order show that the
  // configuration is matched to the depth-first list.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l.Base(i).reward, 100 * (i + 1));
  EXPECT_EQ(l.Alive(), (std::vector<bool>{false, false, true, false})) << "only the first open base's enemies";
  EXPECT_EQ(l.HealingShown(), (std::vector<bool>{true, true, true, false, false}));
  // The bases are initialised but the squad still stands at the level's respawn point; the move
  // belongs to frame 2.
  EXPECT_TRUE(l.Squad().moves.empty());

  l.w.Frames(1);
  ASSERT_EQ(l.Squad().moves.size(), 1u);
  EXPECT_EQ(l.Squad().moves[0], Vector3(FourBaseLevel::kX, 0, 92)) << "base 1's respawn point";
  // Two bases are taken, so the result is 2, while the respawn point used is that of base index 1.
  // With no base taken the squad stays at the level's own point.
  EXPECT_EQ(c.MoveToLastSpawnPoint(), 2);
  auto* camera = Engine::Camera::Main();
  EXPECT_NEAR(camera->GetTransform().Position().x, FourBaseLevel::kX, 1e-3f);
  EXPECT_NEAR(camera->GetTransform().Position().z, 92 - 24, 1e-3f) << "the camera jumped to the squad";
  EXPECT_EQ(l.w.analytics.events, (std::vector<std::string>{"StartLevel", "StartSubLevel"}));
}

// In the surplus case six completed records are cut to four and the fourth is reopened, so the
// level has a base left to fight. The squad's z follows the last completed base before the first
// open one: -4 with none taken, 52 after base 0, 132 after base 2.
TEST(LevelController, RecordsAreReconciledWithTheLevelsBases) {
  struct Case {
    const char* name;
    const char* records;
    std::vector<bool> saved;
    std::vector<bool> alive;
    float squadZ;
  } cases[] = {
      {"first entry: one new record per base", "[]", {false, false, false, false}, {true, false, false, false}, -4},
      {"surplus records trimmed, the last kept one reopened",
       R"([{"Index": 0, "Completed": true}, {"Index": 1, "Completed": true}, {"Index": 2, "Completed": true},
           {"Index": 3, "Completed": true}, {"Index": 4, "Completed": true}, {"Index": 5, "Completed": true}])",
       {true, true, true, false}, {false, false, false, true}, 132},
      {"missing records appended not completed", R"([{"Index": 0, "Completed": true}, {"Index": 1, "Completed": false}])",
       {true, false, false, false}, {false, true, false, false}, 52},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FourBaseLevel l;
    l.Start(2, kFurthestIsTwo, k.records);
    l.w.Frames(2);
    EXPECT_EQ(l.Saved(), k.saved);
    EXPECT_EQ(l.Alive(), k.alive);
    EXPECT_NEAR(l.Squad().GetTransform().Position().z, k.squadZ, 1e-4f);
    // Addresses are compared, not values: each base must hold the saved record itself, since a
    // base completing a copy would leave the save unchanged. Anything that reallocates EnemyBases
    // after the bases are initialised would break this link.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(l.Base(i).record, &ToolBox::Get<Corvans::Controllers::DataHelper>()->LevelState().EnemyBases[static_cast<size_t>(i)]);
    // The unload takes a frame to be carried out, so it is run while this case's world still
    // exists and before the next case opens the same scene.
    l.w.engine.Rt().RequestUnload();
    l.w.Frames(1);
  }
}

// The scene is edited before loading, so Start() is not used and the test writes its own
// configuration and save. Both the first and the last base get a TEMPLATE name; three bases remain
// and the first is still among them, so the name alone does not drop a base.
TEST(LevelController, AnAuthoringTemplateBaseIsDroppedOnlyWhenItIsTheLastOne) {
  FourBaseLevel l;
  auto doc = Engine::Json::parse(ReadFile(std::string(CORVANS_TEST_FIXTURES) + "/battle/FourBases.json"));
  auto& enemies = doc["objects"][5]["children"][1]["children"][3]["children"];
  enemies[0]["name"] = "TEMPLATE first";
  enemies[4]["name"] = "TEMPLATE last";
  l.w.engine.Assets().Write("configs/levels/campaign/Level_02.json", R"({"type": "Corvans.Configs.ConfigLevel",
    "SceneName": "FourBases", "LevelIndexOnScene": 1, "EnemyRewards": [1, 2, 3, 4]})");
  l.w.Save(std::string(R"({"CurrentLevel": 2, "Levels": )") + kFurthestIsTwo + "}");
  l.w.engine.LoadSceneDocument(doc, "FourBases");
  l.w.Frames(1);
  auto& c = l.Controller();
  ASSERT_EQ(c.EnemyBases.size(), 3u);
  EXPECT_EQ(c.EnemyBases[0]->Owner().Name(), "TEMPLATE first");
  // The save has no level state, so the records are created here, and their number must follow the
  // list after the template was dropped, not the four rewards in the configuration.
  EXPECT_EQ(l.Saved().size(), 3u);
}

TEST(LevelController, TheRoadIsColouredUpToTheFirstOpenBaseOnlyBelowLevelsToShowRoad) {
  for (int showRoadBelow : {1, 5}) {
    SCOPED_TRACE(showRoadBelow);
    FourBaseLevel l;
    l.Start(2, kFurthestIsTwo, R"([{"Index": 0, "Completed": true}, {"Index": 1, "Completed": false}])");
    // Changed between frame 0 and frame 1, because the road is coloured in frame 1. Level 2 is not
    // below 1 but is below 5; in the second case base 0 is taken and base 1 is open, so roads 0
    // and 1 are coloured and the rest left alone.
    ToolBox::Get<Corvans::Configs::GameSettings>()->LevelsToShowRoad = showRoadBelow;
    l.w.Frames(1);
    std::vector<int> calls;
    for (int i = 0; i < 4; ++i) calls.push_back(l.w.Get<FixtureRoad>("Levels/Four Bases/Roads/Road " + std::to_string(i)).calls);
    if (showRoadBelow == 1) EXPECT_EQ(calls, (std::vector<int>{0, 0, 0, 0})) << "level 2 is past the guided levels";
    else EXPECT_EQ(calls, (std::vector<int>{1, 1, 0, 0}));
    l.Controller().HideRoad();
    EXPECT_FALSE(l.w.Get<FixtureRoad>("Levels/Four Bases/Roads/Road 1").forward);
    l.w.engine.Rt().RequestUnload();
    l.w.Frames(1);
  }
}

// The number of bases taken is also the index of the expected healing point: with none taken the
// arrow leads to point 0, with bases 0 and 1 taken to point 2.
TEST(LevelController, TheRetreatArrowPointsAtTheHealingPointOfTheLastBaseTaken) {
  for (int taken : {0, 2}) {
    SCOPED_TRACE(taken);
    FourBaseLevel l;
    l.Start(2, kFurthestIsTwo,
            taken ? R"([{"Index": 0, "Completed": true}, {"Index": 1, "Completed": true}, {"Index": 2, "Completed": false}])"
                  : "[]");
    l.w.Frames(2);
    auto& c = l.Controller();
    // Sent after frame 2, when the bases are initialised and the squad stands in its final place.
    // The arrow is looked up only after this signal, which creates it.
    ToolBox::Signals().Send(Corvans::SignalRetreat{true});
    Engine::SceneObject* arrow = c.RetreatArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Parent(), &l.w.Find("[SCENE]/ControlGroup"));
    auto* look = arrow->GetComponent<Corvans::Components::LookAtComponent>();
    EXPECT_TRUE(look->Looking());
    EXPECT_EQ(look->LookAt.Get(), c.HealingPoints()[static_cast<size_t>(taken)].Get());
    ToolBox::Signals().Send(Corvans::SignalRetreat{false});
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_FALSE(look->Looking());
    ToolBox::Signals().Send(Corvans::SignalRetreat{true});
    EXPECT_EQ(c.RetreatArrow(), arrow) << "created once, reused";
    l.w.engine.Rt().RequestUnload();
    l.w.Frames(1);
  }
}

// The dialog depends on whether the level is the furthest one and on what the level state already
// holds. Level 1 with two level entries is the furthest, so it opens upgrades; with three entries
// it is a replay, so it opens improvements and its reports are marked restarted. A saved weapon
// index is enough to skip the dialog and the grenade.
TEST(LevelController, TheLoadingScreenClosingOpensTheLevelsFirstDialog) {
  struct Case {
    const char* name;
    int level;
    const char* levels;
    const char* levelExtra;
    std::string heard;
    size_t abilities;
    std::vector<std::string> started;  // the level-start reports of frame 1
  } cases[] = {
      {"level 1 as the furthest level: upgrades, no level start", 1, R"([{"Completed": true}, {"Completed": false}])", "",
       "ShowUpgrades", 1, {"StartSubLevel"}},
      {"another level: improvements, the skin's grenade added", 2, kFurthestIsTwo, "", "ShowImprovements", 1,
       {"StartLevel", "StartSubLevel"}},
      {"level 1 replayed: improvements", 1, kFurthestIsTwo, "", "ShowImprovements", 1,
       {"StartLevel restarted", "StartSubLevel restarted"}},
      {"abilities already taken: back to the game", 2, kFurthestIsTwo, R"(, "WeaponIndexes": [1])", "HideUpgrades", 0,
       {"StartLevel", "StartSubLevel"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FourBaseLevel l;
    l.Start(k.level, k.levels, "[]", k.levelExtra);
    l.w.Frames(2);
    EXPECT_EQ(l.w.analytics.events, k.started);
    // Frame 1 left LevelLoaded in the list; without clearing it the comparison with a single
    // message would fail.
    l.signals.heard.clear();
    ToolBox::Signals().Send(Corvans::SignalUILoadingScreenClosed{});
    EXPECT_EQ(l.signals.heard, std::vector<std::string>{k.heard});
    const auto& abilities = ToolBox::Get<Corvans::Controllers::DataHelper>()->LevelState().AbilityIndexes;
    ASSERT_EQ(abilities.size(), k.abilities);
    // The last case expects no abilities, so there is no first element to read.
    if (k.abilities) {
      EXPECT_EQ(abilities[0].Type, Corvans::Configs::AbilityType::GRENADE);
    }
    l.w.engine.Rt().RequestUnload();
    l.w.Frames(1);
  }
}

// Level 0 is the tutorial: no healing zones, no road, no move, the tutorial message, no skin
// abilities; the first joystick press is reported.
TEST(LevelController, TheTutorialLevelSkipsTheHealingZonesTheRoadAndTheMove) {
  FourBaseLevel l;
  l.Start(0, R"([{"Completed": false}])", "[]");
  // Level 0 is below this limit, so the road stays uncoloured because of the tutorial rule and not
  // because of the setting.
  ToolBox::Get<Corvans::Configs::GameSettings>()->LevelsToShowRoad = 5;
  l.w.Frames(3);
  EXPECT_EQ(l.HealingShown(), (std::vector<bool>(5, false)));
  EXPECT_EQ(l.w.Get<FixtureRoad>("Levels/Four Bases/Roads/Road 0").calls, 0);
  EXPECT_TRUE(l.Squad().moves.empty());
  EXPECT_EQ(l.w.analytics.events, std::vector<std::string>{"StartLevel"}) << "no sub-level on the tutorial";
  l.signals.heard.clear();
  ToolBox::Signals().Send(Corvans::SignalUILoadingScreenClosed{});
  EXPECT_EQ(l.signals.heard, std::vector<std::string>{"ShowMessage Messages.StartLevelTutorial"});
  EXPECT_TRUE(ToolBox::Get<Corvans::Controllers::DataHelper>()->LevelState().AbilityIndexes.empty());
  ToolBox::Signals().Send(SignalStartMoving{});
  EXPECT_TRUE(ToolBox::Get<Corvans::Controllers::SessionData>()->MovingStarted);
  EXPECT_EQ(l.signals.heard.back(), "HideMessage");
  EXPECT_EQ(l.w.analytics.events.back(), "TutorialTap");
  // Entering an open base on the tutorial level hides the road; a completed one never does.
  ToolBox::Signals().Send(Corvans::SignalEnterEnemyBase{true});
  EXPECT_EQ(l.w.Get<FixtureRoad>("Levels/Four Bases/Roads/Road 0").calls, 0);
  ToolBox::Signals().Send(Corvans::SignalEnterEnemyBase{false});
  // The count was still 0 after the completed base, so this single call is the hiding of the road.
  EXPECT_EQ(l.w.Get<FixtureRoad>("Levels/Four Bases/Roads/Road 0").calls, 1);
}

// The squad is taken out of the scene document before loading. Three frames cover what would be
// the base initialisation and the move, so the empty list and the zero calls mean the steps were
// skipped, not merely delayed.
TEST(LevelController, WithoutASquadTheSetUpStopsAfterTheRespawnPointButTheLevelIsStillAnnounced) {
  FourBaseLevel l;
  auto doc = Engine::Json::parse(ReadFile(std::string(CORVANS_TEST_FIXTURES) + "/battle/FourBases.json"));
  doc["objects"][3]["children"].erase(0);  // no ControlGroup under [SCENE]
  doc["objects"][2]["components"].erase(1);
  l.w.engine.Assets().Write("configs/levels/campaign/Level_02.json",
                            R"({"type": "Corvans.Configs.ConfigLevel", "SceneName": "FourBases", "LevelIndexOnScene": 1})");
  l.w.Save(std::string(R"({"CurrentLevel": 2, "Levels": )") + kFurthestIsTwo + "}");
  l.w.engine.LoadSceneDocument(doc, "FourBases");
  l.w.Frames(3);
  EXPECT_EQ(l.signals.heard, std::vector<std::string>{"LevelLoaded"});
  EXPECT_TRUE(l.Controller().EnemyBases.empty()) << "no base initialisation";
  EXPECT_EQ(l.Base(0).activeCalls, 0);
  EXPECT_FALSE(ToolBox::Has<FixtureSquad>());
}

TEST(LevelController, TheSetUpRegistersItsServicesInOrder) {
  FourBaseLevel l;
  l.Start(2, kFurthestIsTwo, "[]");
  std::vector<std::string> names;
  // The type names are shortened to their last part, so the expected list needs no namespaces.
  for (const auto& e : ToolBox::Instance().Box()) names.push_back(Engine::ShortTypeName(Engine::DottedTypeName(*e.type)));
  const std::vector<std::string> expected = {"DataLevelState", "GameController", "NumericalFormatter", "SessionData",
                                             "RemoteConfigs", "ConfigLevel", "FixtureSquad", "ILevelController"};
  // Only the tail of the box is compared, since other services are registered earlier. The size is
  // asserted first because stepping back further than the box is long would give an invalid
  // iterator.
  ASSERT_GE(names.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(expected.size()), names.end()), expected);
  EXPECT_EQ(Corvans::Controllers::BaseGameController::GetMissionName(), "Operation Iron Gate");
  // What the level's interface asks, through the interface it finds the controller by.
  auto* level = ToolBox::Get<Corvans::Controllers::ILevelController>();
  ASSERT_EQ(level, static_cast<Corvans::Controllers::ILevelController*>(&l.Controller()));
  l.w.Frames(1);
  EXPECT_EQ(level->EnemyBaseCount(), 4);
  EXPECT_TRUE(level->IsSimpleBase(1));
  EXPECT_TRUE(level->HasBoss(3));
  // An index past the last base answers false instead of failing.
  EXPECT_FALSE(level->HasBoss(7));
  EXPECT_FALSE(level->IsBaseCompleted(0));
  l.Base(0).record->Completed = true;
  EXPECT_TRUE(level->IsBaseCompleted(0)) << "read from the saved record";
  // Clearing empties the pool's templates but leaves the pool and the level configuration
  // registered, which the two lookups below rely on.
  level->ClearPools();
  EXPECT_EQ(ToolBox::Get<Corvans::Pool::CommonPool>()->TemplateOf(Corvans::Pool::EntityType::MONEY_FX), nullptr);
  EXPECT_EQ(ToolBox::Get<Corvans::Configs::ConfigLevel>()->LevelIndexOnScene, 1);
}

TEST(LevelController, TheMissionNameIsEmptyWithoutALevelConfiguration) {
  BattleWorld w;
  // Has to exist before the call, as it is the only way to see the logged message. No scene is
  // opened, so no level configuration is registered.
  TestSupport::LogCapture logs;
  EXPECT_EQ(Corvans::Controllers::BaseGameController::GetMissionName(), "");
  EXPECT_TRUE(logs.Contains("Unknown mission name"));
}

// Blocks are first culled at the first frame that is a multiple of 60 once 2 s of the level
// have passed (frame 180: frame 120 starts at 119/60 s), then every 60 frames, by their
// distance to the squad (100 units).
TEST(LevelController, LevelBlocksAreCulledEverySixtyFramesFromTwoSecondsOn) {
  // No base is taken, so the squad stays at z -4, where only the first block is near enough. Moved
  // to z 210 it is near the other two, which shows that culling also switches blocks back on.
  FourBaseLevel l;
  l.Start(2, kFurthestIsTwo, "[]");
  auto blocks = [&] {
    std::vector<bool> out;
    for (const auto& b : l.Controller().LevelBlocks()) out.push_back(b->ActiveSelf());
    return out;
  };
  ASSERT_EQ(l.Controller().LevelBlocks().size(), 3u);
  while (Engine::Time::FrameCount() < 179) l.w.Frames(1);
  EXPECT_EQ(blocks(), (std::vector<bool>{true, true, true})) << "frames 60 and 120 are within the first 2 s";
  l.w.Frames(1);
  EXPECT_EQ(blocks(), (std::vector<bool>{true, false, false}));
  l.Squad().GetTransform().SetPosition({FourBaseLevel::kX, 0, 210});
  // Frames 181 to 239 bring no multiple of 60; the single frame after them is 240.
  l.w.Frames(59);
  EXPECT_EQ(blocks(), (std::vector<bool>{true, false, false})) << "not before the next period";
  l.w.Frames(1);
  EXPECT_EQ(blocks(), (std::vector<bool>{false, true, true}));
}

TEST(LevelController, PausingTheApplicationSavesTheGame) {
  FourBaseLevel l;
  l.Start(2, kFurthestIsTwo, "[]");
  l.w.Frames(2);
  // Writes still pending from the level's start are finished before the file is deleted; otherwise
  // one could recreate it and the resume check would fail for the wrong reason.
  Platform::DiskWriter::Flush();
  std::filesystem::remove(l.w.data.Path() / "save_DataGameState3.json");
  l.w.engine.Rt().SetApplicationPaused(false);
  Platform::DiskWriter::Flush();
  EXPECT_FALSE(std::filesystem::exists(l.w.data.Path() / "save_DataGameState3.json")) << "resuming saves nothing";
  l.w.engine.Rt().SetApplicationPaused(true);
  Platform::DiskWriter::Flush();
  ASSERT_TRUE(std::filesystem::exists(l.w.data.Path() / "save_DataGameState3.json"));
  // The save began with an empty records array, so finding base 0's record shows that the records
  // created at level start are written too. The search text has no spaces because the saved JSON
  // is compact.
  EXPECT_NE(l.w.data.Read("save_DataGameState3.json").find(R"("EnemyBases":[{"Index":0,"Completed":false})"), std::string::npos);
}
