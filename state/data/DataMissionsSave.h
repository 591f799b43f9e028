#pragma once
// The daily missions' saved state.
#include <cstdint>
#include <string>
#include <vector>

#include "core/types/MissionType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Missions {

struct MissionData {
  MissionType Type = MissionType::KILL_ENEMIES;
  std::string Title;
  std::string Description;
  static void Describe(Engine::TypeBuilder<MissionData>& t);
};

struct DataMissionState {
  MissionData Config;
  int Value = 0;
  int CurrentValue = 0;
  bool Complete = false;
  bool Rewarded = false;
  static void Describe(Engine::TypeBuilder<DataMissionState>& t);
};

struct DataMissionsSave {
  std::vector<DataMissionState> States;
  bool StarterPool = false;
  int NextMissionIndex = 0;
  int64_t GenerationTime = 0;
  bool Rewarded = false;
  int DaysCounter = 0;
  int64_t StartTimeRewardUsing = 0;
  int64_t EndTimeRewardUsing = 0;
  static void Describe(Engine::TypeBuilder<DataMissionsSave>& t);
  // The timed reward is never offered in this version of the game, whatever the state.
  bool RewardIsAvailable() const { return false; }
};

}  // namespace Corvans::Missions
