#pragma once
// A fight in the mission scene: level 1 of the campaign, with five player soldiers of four
// weapons and several ranks placed against six enemies of the three looks and a boss
// (tests/fixtures/battle/Fight.json). FixtureFight stands in for the squad and the bases
// where they hand out targets.
#include <string>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "engine/scene/Instantiate.h"
#include "tests/battle/BattleWorld.h"
#include "tests/battle/FixtureFight.h"

namespace BattleTests {

// Level 1 in progress, the squad's records with the kills that give ranks 0, 1, 2, 3 and 5.
inline const char* kFightSave = R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}],
  "LevelState": {"LevelIndex": 1, "CorvanStates": [{"SoldierId": 1000, "KillCount": 0}, {"SoldierId": 1001, "KillCount": 7},
    {"SoldierId": 1002, "KillCount": 13}, {"SoldierId": 1003, "KillCount": 19}, {"SoldierId": 1004, "KillCount": 31}]}})";

// Opens the mission scene and places the fight in the running level; its first frame numbers
// the squad and hands out the targets.
inline FixtureFight& StartMissionFight(BattleWorld& w, const std::string& fixture = "Fight.json") {
  Engine::TypeOf<FixtureFight>();
  w.Save(kFightSave);
  w.Open("Campaign_01");
  w.Frames(3);
  // The fight's soldiers are the squad here, and it is fought in the open: the level's own
  // squad, bases and intro step aside.
  for (const char* path : {"[SCENE]/ControlGroup", "[SCENE]/Soldiers", "LevelInterface", "Levels/Level 1/Enemies"})
    if (Engine::SceneObject* squad = w.engine.Rt().ActiveScene().Find(path)) squad->SetActive(false);
  w.engine.Assets().Write("templates/TestFight.json",
                          ReadFile(std::string(CORVANS_TEST_FIXTURES) + "/battle/" + fixture));
  auto tmpl = w.engine.Rt().Assets().LoadTemplate("templates/TestFight.json");
  Engine::SceneObject* fight = Engine::Instantiate(*tmpl, &w.Find("Levels/Level 1"));
  return *fight->GetComponent<FixtureFight>();
}

}  // namespace BattleTests
