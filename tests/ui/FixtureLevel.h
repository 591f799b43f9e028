/*
 * A scene component answers the interface's questions about the level from two sources: the kind
 * of each base comes from the authored list, while completion is read afresh from DataHelper's
 * level state, so a test that marks a record there changes the next answer. Awake must find
 * DataHelper in the ToolBox, and ConfigMain too unless the level is a bonus one. Saving goes
 * through to DataHelper, whereas showing the road and clearing pools are only counted.
 */
#pragma once
// The level controller's part that the interface meets, for tests: it registers itself under
// ILevelController, the running level's configuration and the session, starts the level's
// state with one record per authored base, and counts the calls the interface makes.
#include <vector>

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ILevelController.h"
#include "state/controllers/SessionData.h"

namespace UITests {

struct FixtureBase {
  bool Simple = false;
  bool Boss = false;
  static void Describe(Engine::TypeBuilder<FixtureBase>& t) {
    t.Field("Simple", &FixtureBase::Simple).Field("Boss", &FixtureBase::Boss);
  }
};

class FixtureLevel : public Engine::Component, public Corvans::Controllers::ILevelController {
 public:
  std::vector<FixtureBase> Bases;
  bool BonusLevel = false;  // registers a bonus level's configuration instead

  int showRoadCalls = 0;
  int saveCalls = 0;
  int poolClears = 0;

  static void Describe(Engine::TypeBuilder<FixtureLevel>& t) {
    t.Field("Bases", &FixtureLevel::Bases)
        .Field("BonusLevel", &FixtureLevel::BonusLevel)
        .ExecutionOrder(-9000);
  }

  void Awake() override {
    using Plovex::Common::ToolBox;
    auto& data = *ToolBox::Get<Corvans::Controllers::DataHelper>();
    data.StartLevel();
    auto& records = data.LevelState().EnemyBases;
    // Tops the list up and keeps the records already there: with one record and three bases, it
    // adds indexes 1 and 2, both uncompleted.
    while (records.size() < Bases.size())
      records.push_back({static_cast<int>(records.size()), false});
    ToolBox::AddAs<Corvans::Controllers::ILevelController>(this);
    ToolBox::Add(Owner().GetComponent<Corvans::Controllers::SessionData>());
    if (BonusLevel) {
      auto bonus = std::make_shared<Corvans::Configs::ConfigBonusLevel>();
      bonus->MissionName = "Missions.Night_1";
      ToolBox::Add(bonus);
    } else {
      const auto* config = ToolBox::Get<Corvans::Configs::ConfigMain>()->Levels().At(data.CurrentLevel());
      // Registers a clone, so the running level has a configuration object apart from the one in
      // ConfigMain's list.
      ToolBox::Add(std::static_pointer_cast<Corvans::Configs::ConfigLevel>(config->Clone()));
    }
  }

  int EnemyBaseCount() const override { return static_cast<int>(Bases.size()); }
  // Callers keep i within 0 to EnemyBaseCount() - 1.
  bool IsSimpleBase(int i) const override { return Bases[static_cast<size_t>(i)].Simple; }
  bool HasBoss(int i) const override { return Bases[static_cast<size_t>(i)].Boss; }
  bool IsBaseCompleted(int i) const override {
    const auto& records =
        Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>()->LevelState().EnemyBases;
    // A base without a record counts as not completed: with an empty list, 0 < 0 fails before
    // anything is indexed.
    return i < static_cast<int>(records.size()) && records[static_cast<size_t>(i)].Completed;
  }
  void ShowRoad() override { ++showRoadCalls; }
  void SaveGameState() override {
    ++saveCalls;
    Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>()->Save();
  }
  void ClearPools() override { ++poolClears; }
};

}  // namespace UITests
