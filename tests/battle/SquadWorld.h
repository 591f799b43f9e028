#pragma once
// The mission scene (level 1 of the campaign) with the real squad, walked by an injected stick,
// and what the squad tells the bus. A test base (tests/fixtures/battle/SquadBase.json: six
// placed enemies and two shelters of the game's in a trigger area, FixtureBaseArea) and the
// game's jails can be set on the level's road.
#include <string>
#include <vector>

#include "battle/entities/EntityJail.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "battle/weapons/BulletSystem.h"
#include "battle/weapons/EntityBullet.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "core/signals/SignalsModes.h"
#include "engine/input/Input.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "tests/battle/BattleWorld.h"
#include "tests/battle/FixtureBaseArea.h"

namespace BattleTests {

// What the squad and the jails tell, in order, as short labels ("Retreat true", "GameOver").
struct SquadSignals : Plovex::Common::IReceive<Corvans::SignalRetreat>,
                      Plovex::Common::IReceive<Corvans::SignalUIPunchAbility>,
                      Plovex::Common::IReceive<Corvans::SignalRemoveCommanderImmunity>,
                      Plovex::Common::IReceive<Corvans::SignalSetImmunityEnemy>,
                      Plovex::Common::IReceive<Corvans::SignalGameOver>,
                      Plovex::Common::IReceive<Corvans::SignalFreeHostage>,
                      Plovex::Common::IReceive<Corvans::Missions::SignalMissionEvent> {
  std::vector<std::string> heard;
  SquadSignals() { Plovex::Common::ToolBox::Signals().Add(*this); }
  ~SquadSignals() override { Plovex::Common::ToolBox::Signals().Remove(*this); }
  SquadSignals(const SquadSignals&) = delete;
  SquadSignals& operator=(const SquadSignals&) = delete;

  void HandleSignal(const Corvans::SignalRetreat& s) override {
    heard.push_back(s.Status ? "Retreat true" : "Retreat false");
  }
  void HandleSignal(const Corvans::SignalUIPunchAbility&) override { heard.push_back("PunchAidKit"); }
  void HandleSignal(const Corvans::SignalRemoveCommanderImmunity&) override {
    heard.push_back("RemoveCommanderImmunity");
  }
  void HandleSignal(const Corvans::SignalSetImmunityEnemy&) override { heard.push_back("SetImmunityEnemy"); }
  void HandleSignal(const Corvans::SignalGameOver&) override { heard.push_back("GameOver"); }
  void HandleSignal(const Corvans::SignalFreeHostage&) override { heard.push_back("FreeHostage"); }
  void HandleSignal(const Corvans::Missions::SignalMissionEvent& s) override {
    for (const auto& e : EnumEntries(static_cast<Corvans::Missions::MissionType*>(nullptr)))
      if (e.value == s.Type) heard.push_back(std::string("Mission ") + e.name);
  }
  int Count(const std::string& label) const {
    int n = 0;
    for (const auto& h : heard)
      n += h == label;
    return n;
  }
  void Clear() { heard.clear(); }
};

struct SquadWorld {
  BattleWorld w;
  SquadSignals signals;

  // Level 1 with a squad of `size` soldiers; `levelExtra` adds fields to the level state.
  explicit SquadWorld(int size = 5, const std::string& levelExtra = "", uint64_t seed = 1) : w(seed) {
    Engine::TypeOf<FixtureBaseArea>();
    w.Save(R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}],
      "LevelState": {"LevelIndex": 1, "LevelNumber": )" +
           std::to_string(size - 1) + levelExtra + "}}");
    w.Open("Campaign_01");
    // The level's own bases step aside before they are initialised: the test base stands in.
    Engine::SceneObject& enemies = w.Find("Levels/Level 1/Enemies");
    for (size_t i = 0; i < enemies.ChildCount(); ++i) enemies.Child(i)->SetActive(false);
    w.Frames(6);      // frame 2 moves the squad to the level's respawn point, which takes two more
    signals.Clear();  // the squad stands in the healing point at the start
  }
  ~SquadWorld() { Engine::Input::InjectAxes({0, 0}); }

  Corvans::Controllers::ControlGroup& Squad() {
    return w.Get<Corvans::Controllers::ControlGroup>("[SCENE]/ControlGroup");
  }
  Corvans::Entities::EntitySoldier& Soldier(size_t i) { return *Squad().Soldiers.at(i).Get(); }
  Engine::Vector3 CommanderAt() { return Soldier(0).GetTransform().Position(); }
  // Bullets of the squad in flight.
  int PlayerBullets() {
    int n = 0;
    for (const auto& b :
         Plovex::Common::ToolBox::Get<Corvans::Controllers::BulletSystem>()->BulletsInFlight())
      if (b && b->Owner().CompareTag("CorvanBullet")) ++n;
    return n;
  }

  // The test base on the road of level 1, between the start and the first base site: its area
  // runs from 11 before to 3 beyond `Base`, its enemies stand up to 5 before it, its shelters 8
  // and 10 before it.
  static constexpr Engine::Vector3 Base{0, 0, 60};
  FixtureBaseArea& AddBase() { return *Add("SquadBase.json", Base)->GetComponent<FixtureBaseArea>(); }
  // A jail of the game's (three hostages) in level 1, its door facing the start.
  Corvans::Entities::EntityJail& AddJail(const Engine::Vector3& at) {
    auto tmpl = w.engine.Rt().Assets().LoadTemplate("templates/hostages/Jail.json");
    Engine::SceneObject* jail = Engine::Instantiate(*tmpl, &w.Find("Levels/Level 1"));
    jail->GetTransform().SetPosition(at);
    return *jail->GetComponent<Corvans::Entities::EntityJail>();
  }
  // Where the commander stands to open a jail at `at`, and a way round it.
  static Engine::Vector3 JailDoor(const Engine::Vector3& at) { return at + Engine::Vector3{0, 0, -2.4f}; }
  static Engine::Vector3 BesideJail(const Engine::Vector3& at) { return at + Engine::Vector3{4.5f, 0, -3}; }

  // The player's stick towards a point until the commander is within `near` of it; false if he
  // does not get there in `maxFrames`. The stick is let go at the end.
  bool WalkTo(const Engine::Vector3& point, float near = 0.6f, int maxFrames = 60 * 40) {
    for (int f = 0; f < maxFrames; ++f) {
      Engine::Vector3 d = point - CommanderAt();
      d.y = 0;
      if (d.Magnitude() <= near) {
        Engine::Input::InjectAxes({0, 0});
        return true;
      }
      d = d.Normalized();
      Engine::Input::InjectAxes({d.x, d.z});
      w.Frames(1);
    }
    Engine::Input::InjectAxes({0, 0});
    return false;
  }
  Engine::SceneObject* Add(const std::string& fixture, const Engine::Vector3& at) {
    w.engine.Assets().Write("templates/Test" + fixture,
                            ReadFile(std::string(CORVANS_TEST_FIXTURES) + "/battle/" + fixture));
    auto tmpl = w.engine.Rt().Assets().LoadTemplate("templates/Test" + fixture);
    Engine::SceneObject* o = Engine::Instantiate(*tmpl, &w.Find("Levels/Level 1/Enemies"));
    o->GetTransform().SetPosition(at);
    return o;
  }
  // Frames until the squad object has stopped (its stop is told after a short wait).
  void SettleStop(int frames = 60) {
    Engine::Input::InjectAxes({0, 0});
    w.Frames(frames);
  }
};

}  // namespace BattleTests
