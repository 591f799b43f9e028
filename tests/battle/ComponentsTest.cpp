/*
 * Tests of the small battle components: rank stripes, upgrade particles, the health bar, zones and
 * triggers, object helpers, the home base and the image progress bar. Each test makes its own
 * BattleWorld, loads a scene written as JSON in the test, and then either calls a component
 * directly or moves objects and sends signals. Time passes only through w.Frames, at 60 frames to
 * a second, so frame counts stand for durations throughout. Signals are recorded as text in the
 * order they arrive, which lets one comparison check their content, their order and that nothing
 * else was sent. Assets, saves and listeners that a scene depends on are set up before it is
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/components/CorvansBase.h"
#include "battle/components/HealthBar.h"
#include "battle/components/LifeTimeObject.h"
#include "battle/components/LookAtComponent.h"
#include "battle/components/Trigger.h"
#include "battle/components/RankBar.h"
#include "battle/components/UIImageProgressBar.h"
#include "battle/components/UpgradeEffect.h"
#include "battle/entities/Entity.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsTrigger.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "state/controllers/DataHelper.h"
#include "state/items/ItemSkin.h"
#include "tests/battle/BattleWorld.h"

using namespace BattleTests;
using namespace Corvans::Components;
using Engine::Vector3;
using Plovex::Common::ToolBox;

namespace {
// Records the zone signals sent on the global bus. It registers itself on construction and
// unregisters on destruction, so the bus never keeps a reference to a dead listener. Declare it
// after the BattleWorld: locals are destroyed in reverse order, so it then leaves the bus before
// the world goes.
struct ZoneSignals : Plovex::Common::IReceive<Corvans::SignalEnterUpgradesZone>,
                     Plovex::Common::IReceive<Corvans::SignalLeaveUpgradesZone>,
                     Plovex::Common::IReceive<Corvans::SignalLevelComplete>,
                     Plovex::Common::IReceive<Corvans::SignalEnterHealingZone> {
  std::vector<std::string> heard;
  ZoneSignals() { ToolBox::Signals().Add(*this); }
  ~ZoneSignals() override { ToolBox::Signals().Remove(*this); }
  void HandleSignal(const Corvans::SignalEnterUpgradesZone&) override { heard.push_back("EnterUpgrades"); }
  void HandleSignal(const Corvans::SignalLeaveUpgradesZone&) override { heard.push_back("LeaveUpgrades"); }
  void HandleSignal(const Corvans::SignalLevelComplete& s) override { heard.push_back("LevelComplete " + std::to_string(s.Reward)); }
  void HandleSignal(const Corvans::SignalEnterHealingZone&) override { heard.push_back("EnterHealing"); }
};

// Listens on an entity's private bus.
class TriggerListener : public Corvans::Components::Component,
                        public Plovex::Common::IReceive<Corvans::Components::SignalTriggerEnter>,
                        public Plovex::Common::IReceive<Corvans::Components::SignalTriggerExit> {
 public:
  std::vector<std::string> heard;
  // Describes no fields, so a scene can place the component by its type name alone; heard is
  // filled at run time only.
  static void Describe(Engine::TypeBuilder<TriggerListener>&) {}
  void HandleSignal(const Corvans::Components::SignalTriggerEnter& s) override { heard.push_back("enter " + s.TriggerTag); }
  void HandleSignal(const Corvans::Components::SignalTriggerExit& s) override { heard.push_back("exit " + s.TriggerTag); }
};

// Builds the JSON of a body with a sphere collider for a scene's object list. It starts at z =
// -20, well clear of zones that reach only 2 units either side of z = 0, so nothing is entered
// until a test moves it. Name and tag are pasted in unescaped and must not contain quotes or
// backslashes.
std::string Mover(const std::string& name, const std::string& tag, float x) {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) + R"(, 0, -20],
    "components": [{"type": "PhysicsBody"}, {"type": "SphereCollider", "Radius": 0.5}]})";
}
}  // namespace

TEST(Components, RankStripesAndRankUpEffects) {
  BattleWorld w;
  w.engine.LoadScene(R"({"objects": [{"name": "Bar", "components": [{"type": "RankBar",
      "Straps": ["Bar/S1", "Bar/S2", "Bar/S3", "Bar/S4", "Bar/S5"]}],
      "children": [{"name": "S1"}, {"name": "S2"}, {"name": "S3"}, {"name": "S4"}, {"name": "S5"}]},
    {"name": "Effect", "components": [{"type": "ParticleSystem", "PlayOnAwake": false, "RateOverTime": 0},
                                      {"type": "UpgradeEffect", "UpgradePS": "Effect"}]}]})");
  auto& bar = w.Get<RankBar>("Bar");
  // Ranks outside the range are clamped to the five stripes: 7 shows 5 and -2 shows 0. The same
  // bar is reused and the ranks go up and down, so SetRank must also switch off stripes left on by
  // the call before, as from 7 to 0.
  for (auto [rank, shown] : std::vector<std::pair<int, int>>{{7, 5}, {0, 0}, {3, 3}, {-2, 0}}) {
    bar.SetRank(rank);
    int n = 0;
    for (const auto& s : bar.Straps) n += s->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(n, shown) << "rank " << rank;
    // With nothing shown, shown - 1 would be -1 and turn into a huge index as size_t. Otherwise
    // this looks at the last stripe expected, for rank 3 Straps[2].
    if (shown > 0) {
      EXPECT_TRUE(bar.Straps[static_cast<size_t>(shown - 1)]->ActiveSelf()) << "the first stripes";
    }
  }
  using T = UpgradeEffectType;
  // Ranks up to 0 give LIGHT, 1 gives MEDIUM, and 2 and above give HARD.
  for (auto [rank, type] : std::vector<std::pair<int, T>>{{-1, T::LIGHT}, {0, T::LIGHT}, {1, T::MEDIUM}, {2, T::HARD}, {5, T::HARD}})
    EXPECT_EQ(UpgradeEffectTypeMethods::GetEffectType(rank), type) << "rank " << rank;
  auto& effect = w.Get<UpgradeEffect>("Effect");
  auto& particles = w.Get<Engine::ParticleSystem>("Effect");
  // The three calls share one particle system, and it must hold a single burst after each, so an
  // effect replaces the previous burst and does not add to it. Only the number of cycles grows
  // with the type; the count stays 5.
  for (auto [type, cycles] : std::vector<std::pair<T, int>>{{T::LIGHT, 1}, {T::MEDIUM, 2}, {T::HARD, 4}}) {
    effect.ApplyUpgradeEffect(type);
    ASSERT_EQ(particles.Bursts.size(), 1u);
    EXPECT_EQ(particles.Bursts[0].Cycles, cycles);
    EXPECT_EQ(particles.Bursts[0].Count, 5);
    EXPECT_TRUE(particles.IsEmitting());
  }
  // The loop leaves the system emitting. Without this stop, the check below could not tell an
  // ignored call from one that started the particles.
  particles.Stop(true);
  effect.ApplyUpgradeEffect(static_cast<T>(3));
  EXPECT_FALSE(particles.IsEmitting()) << "above HARD: ignored";
}

// The health bar appears for its show time when the health changes, the fill sliding from the
// old value to the new one; a critical hit flashes the fill red, and it comes back to its colour.
TEST(Components, TheHealthBarShowsTheChangeForItsShowTime) {
  BattleWorld w;
  w.engine.LoadScene(R"({"objects": [{"template": "templates/ui/HealthBar.json", "name": "Bar"}]})");
  auto& bar = w.Get<HealthBar>("Bar");
  Engine::SceneObject& progress = *bar.ProgressObject;
  auto* sprite = progress.GetComponent<Engine::SpriteRenderer>();
  // Read before the first change, while no flash can have altered the colour.
  const Engine::Color normal = sprite->Color;
  EXPECT_FALSE(progress.ActiveSelf());
  // The arguments are the old value, the new value and whether the hit was critical. The old value
  // 1.2 is clamped, so the slide starts at a scale of 1.
  bar.SetProgress(1.2f, 0.5f, true);
  EXPECT_TRUE(progress.ActiveSelf());
  EXPECT_EQ(progress.GetTransform().LocalScale().x, 1) << "clamped";
  // Half a second is enough for the slide to reach 0.5, while the red flash is still running.
  w.Frames(30);
  EXPECT_NEAR(progress.GetTransform().LocalScale().x, 0.5f, 1e-3f);
  EXPECT_NE(sprite->Color, normal) << "flashing";
  bar.SetProgress(0.5f, 0.25f, false);
  EXPECT_EQ(sprite->Color, normal) << "a new change ends the flash";
  // The bar is still up 89 frames after the second change and gone two frames later. Checking on
  // both sides of the limit pins the show time while leaving a frame for rounding.
  w.Frames(89);
  EXPECT_TRUE(bar.Shown());
  w.Frames(2);
  EXPECT_FALSE(bar.Shown());
  EXPECT_FALSE(progress.ActiveSelf());
  EXPECT_FALSE(bar.Background->ActiveSelf());
}

// Entering and leaving: the upgrades zone ignores the squad for its first 2 s; the finish zone
// completes the level once and is gone; a healing point answers player soldiers only; a trigger
// tells its entity's private bus, with its tag.
TEST(Components, ZonesAndTriggersAnswerTheRightColliders) {
  BattleWorld w;
  // The scene below names TriggerListener as a component type, so the type is touched here before
  // the scene is loaded.
  Engine::TypeOf<TriggerListener>();
  ZoneSignals signals;
  // The zones stand 10 apart along x and their written boxes are 4 wide, so a mover of radius 0.5
  // placed in one box does not reach the next. Finish is deliberately easy to find later: it is
  // the second root object.
  w.engine.LoadScene(R"({"objects": [
    {"name": "Upgrades", "position": [0, 0, 0], "components": [{"type": "UpgradesZone"}, {"type": "BoxCollider", "Size": [4, 4, 4], "IsTrigger": true}]},
    {"name": "Finish", "position": [10, 0, 0], "components": [{"type": "FinishZone"}, {"type": "BoxCollider", "Size": [4, 4, 4], "IsTrigger": true}]},
    {"template": "templates/HealingPoint.json", "name": "Healing", "position": [20, 0, 0]},
    {"name": "Door", "position": [30, 0, 0], "components": [{"type": "Corvans.Entities.Entity"}, {"type": "Trigger", "TriggerTag": "door"},
      {"type": "TriggerListener"}, {"type": "BoxCollider", "Size": [4, 4, 4], "IsTrigger": true}]},
    )" + Mover("Squad", "Corvans", 0) + ", " + Mover("Soldier", "Player", 10) + ", " + Mover("Enemy", "Enemy", 20) + "]}");
  // Moves an object and runs one frame, so that the entering or leaving is noticed before the next
  // check.
  auto put = [&](const std::string& who, float x, float z) {
    w.Find(who).GetTransform().SetPosition({x, 0, z});
    w.Frames(1);
  };
  put("Squad", 0, 0);
  put("Squad", 0, -20);
  EXPECT_EQ(signals.heard, std::vector<std::string>{"LeaveUpgrades"}) << "an early entry is ignored, leaving is not";
  // Together with the two frames already run, this passes the 2 s during which entries are
  // ignored.
  w.Frames(120);
  put("Squad", 0, 0);
  EXPECT_EQ(signals.heard.back(), "EnterUpgrades");

  signals.heard.clear();
  // Set without running a frame, so the soldier and the squad reach the finish zone in the same
  // frame. Two colliders inside must still give a single LevelComplete. The LeaveUpgrades before
  // it comes from the squad, which was still standing in the upgrades zone.
  w.Find("Soldier").GetTransform().SetPosition({10, 0, 0});
  put("Squad", 10, 0.5f);
  EXPECT_EQ(signals.heard, (std::vector<std::string>{"LeaveUpgrades", "LevelComplete 0"}));
  // Index 1 is Finish, the second object of the scene. The zone is switched off, and its object
  // still exists.
  EXPECT_FALSE(w.engine.Rt().ActiveScene().Root(1)->ActiveSelf()) << "the finish zone is gone";

  signals.heard.clear();
  put("Enemy", 20, 0);
  EXPECT_TRUE(signals.heard.empty());
  put("Soldier", 20, 0.5f);
  EXPECT_EQ(signals.heard, std::vector<std::string>{"EnterHealing"});

  // This trigger also answers an enemy, unlike the healing point. The text "door" is the
  // TriggerTag of the trigger, not the tag of whoever walked in.
  put("Enemy", 30, 0);
  put("Enemy", 30, -20);
  EXPECT_EQ(w.Get<TriggerListener>("Door").heard, (std::vector<std::string>{"enter door", "exit door"}));
}

TEST(Components, SmallHelpersTurnPlaceAndDestroyTheirObjects) {
  BattleWorld w;
  w.engine.LoadScene(R"({"objects": [
    {"name": "Target", "position": [5, 0, 5], "rotation": [0, 30, 0]},
    {"name": "Looker", "components": [{"type": "LookAtComponent"}]},
    {"name": "Spinner", "components": [{"type": "Rotator", "EulerSpeed": [0, 90, 0]}]},
    {"name": "Placed", "components": [{"type": "SetPositionOnCreate", "TargetPosition": "Target"}]},
    {"name": "Short", "components": [{"type": "LifeTimeObject", "DestroyTime": 0.5}]},
    {"name": "Forever", "components": [{"type": "LifeTimeObject"}]}]})");
  auto& looker = w.Get<LookAtComponent>("Looker");
  looker.SetLookAt(&w.Find("Target"));
  // One second: the spinner turns 90 degrees at 90 per second, and the 0.5 s object has expired.
  // From the origin, a target at (5, 0, 5) lies at a yaw of 45 degrees.
  w.Frames(60);
  EXPECT_NEAR(w.Find("Looker").GetTransform().EulerAngles().y, 45, 1e-2f);
  EXPECT_NEAR(w.Find("Spinner").GetTransform().EulerAngles().y, 90, 0.5f);
  EXPECT_EQ(w.Find("Placed").GetTransform().Position(), Vector3(5, 0, 5));
  EXPECT_NEAR(w.Find("Placed").GetTransform().EulerAngles().y, 30, 1e-3f);
  EXPECT_EQ(w.engine.Rt().ActiveScene().Find("Short"), nullptr) << "destroyed after 0.5 s";
  // Without a DestroyTime in the scene, the object outlives the same second.
  EXPECT_NE(w.engine.Rt().ActiveScene().Find("Forever"), nullptr);
  looker.Clear();
  // A looker still following would have to turn to -45 degrees, so staying at 45 shows that Clear
  // took effect.
  w.Find("Target").GetTransform().SetPosition({-5, 0, 5});
  w.Frames(1);
  EXPECT_NEAR(w.Find("Looker").GetTransform().EulerAngles().y, 45, 1e-2f) << "cleared: it no longer turns";
}

// The home base shows, at each building place, the highest level owned of that building.
TEST(Components, ThePlayersBaseShowsTheHighestOwnedLevelOfEachBuilding) {
  BattleWorld w;
  w.engine.Assets().Write("templates/Barrack1.json", R"({"object": {"name": "Barrack 1"}})");
  w.engine.Assets().Write("templates/Barrack2.json", R"({"object": {"name": "Barrack 2"}})");
  w.engine.Assets().Write("templates/Tower1.json", R"({"object": {"name": "Tower 1"}})");
  for (auto [file, type, tmpl] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"b1", "BARRACK", "Barrack1"}, {"b2", "BARRACK", "Barrack2"}, {"t1", "TOWER", "Tower1"}})
    w.engine.Assets().Write("configs/base/" + file + ".json", R"({"type": "Corvans.Data.Items.ItemBaseImprovement",
      "ImprovementType": ")" + type + R"(", "TemplateGO": "templates/)" + tmpl + R"(.json"})");
  // Saved indexes point into this Improvements list: 0 is Barrack 1, 1 is Barrack 2 and 2 is Tower
  // 1.
  w.engine.Assets().Write("configs/base/Improvements.json", R"({"type": "Corvans.Configs.ConfigBaseImprovements",
    "Improvements": ["configs/base/b1.json", "configs/base/b2.json", "configs/base/t1.json"], "ImprovementOrder": [0, 1, 2]})");
  // The better barrack is listed first, so a base that simply showed the last one owned would
  // wrongly show Barrack 1. Index 7 is outside the list, and it must not keep the valid entries
  // from being shown.
  w.Save(R"({"BaseImprovementsIndexes": [1, 0, 7]})");
  // Opened before the scene loads, so that a report made during loading is captured too.
  TestSupport::LogCapture logs;
  w.engine.LoadScene(R"({"objects": [
    {"name": "[SETUP]", "components": [{"type": "SceneStarter", "CommonTools": "configs/CommonTools.json",
                                        "Tools": ["configs/base/Improvements.json"]}]},
    {"name": "Base", "components": [{"type": "CorvansBase", "BasePoints": ["Base/Barrack", "Base/Tower", "Base/Radio"]}], "children": [
      {"name": "Barrack", "position": [3, 0, 0], "components": [{"type": "CorvansBasePointType", "Type": "BARRACK"}],
       "children": [{"name": "Placeholder"}]},
      {"name": "Tower", "components": [{"type": "CorvansBasePointType", "Type": "TOWER"}]},
      {"name": "Radio", "components": [{"type": "CorvansBasePointType", "Type": "RADIO"}]}]}]})");
  w.Frames(1);
  EXPECT_NE(w.engine.Rt().ActiveScene().Find("Base/Barrack/Barrack 2"), nullptr);
  EXPECT_EQ(w.Find("Base/Barrack/Barrack 2").GetTransform().Position(), Vector3(3, 0, 0));
  EXPECT_EQ(w.engine.Rt().ActiveScene().Find("Base/Barrack/Placeholder"), nullptr) << "the old look is gone";
  EXPECT_EQ(w.engine.Rt().ActiveScene().Find("Base/Tower/Tower 1"), nullptr) << "no tower owned";
  EXPECT_EQ(w.Find("Base/Radio").ChildCount(), 0u);
  EXPECT_TRUE(logs.Contains("base improvement 7")) << "an index the configuration lacks is reported";

  // Index 2 is Tower 1. Adding to the vector tells nobody, so the signal that follows is what
  // makes the base look at the state again.
  ToolBox::Get<Corvans::Controllers::DataHelper>()->GameState().BaseImprovementsIndexes.push_back(2);
  ToolBox::Signals().Send(Corvans::SignalUpgradeCorvansBase{});
  w.Frames(1);
  EXPECT_NE(w.engine.Rt().ActiveScene().Find("Base/Tower/Tower 1"), nullptr);
  EXPECT_NE(w.engine.Rt().ActiveScene().Find("Base/Barrack/Barrack 2"), nullptr);
  // The refresh must not stack a second barrack on the first: the point still has exactly one
  // child.
  EXPECT_EQ(w.Find("Base/Barrack").ChildCount(), 1u);
}

TEST(Components, TheImageProgressBarColoursAndFillsItsFront) {
  BattleWorld w;
  w.engine.LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform"},
      {"type": "UIImageProgressBar", "Back": "Canvas/Bar/Back", "Front": "Canvas/Bar/Front", "InProgressColor": "#3366FF"}],
     "children": [{"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                  {"name": "Front", "components": [{"type": "RectTransform"}, {"type": "Image", "Mode": "Filled"}]}]}]}]})");
  auto& bar = w.Get<Corvans::UI::UIImageProgressBar>("Canvas/Bar");
  auto& front = w.Get<Engine::UI::Image>("Canvas/Bar/Front");
  // Below full, the front takes InProgressColor; at 1 it turns white.
  bar.SetValue(0.4f);
  EXPECT_EQ(front.FillAmount, 0.4f);
  EXPECT_EQ(front.Color, Engine::Color::FromBytes(0x33, 0x66, 0xFF));
  bar.SetValue(1);
  EXPECT_EQ(front.Color, Engine::Color::White());
  Corvans::Data::Items::ItemSkin skin;
  skin.iconFront = Engine::UI::Sprite::Create(Engine::UI::SpriteShape::Star);
  skin.iconBack = Engine::UI::Sprite::Create(Engine::UI::SpriteShape::Circle);
  bar.SetSkin(skin);
  EXPECT_EQ(front.Sprite, skin.iconFront);
  EXPECT_EQ(w.Get<Engine::UI::Image>("Canvas/Bar/Back").Sprite, skin.iconBack);
  // The last SetValue was 1, so the half fill comes from SetSkin.
  EXPECT_EQ(front.FillAmount, 0.5f);
}
