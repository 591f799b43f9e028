/*
 * Gives the engine's type builder the field layout of the missions save, pairing a text name with
 * a member pointer for each field. The three records nest: the save holds a list of mission
 * states, and a state embeds its mission's type and texts as Config.
 */
#include "state/data/DataMissionsSave.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Missions {

void MissionData::Describe(Engine::TypeBuilder<MissionData>& t) {
  t.Field("Type", &MissionData::Type).Field("Title", &MissionData::Title).Field("Description", &MissionData::Description);
}

void DataMissionState::Describe(Engine::TypeBuilder<DataMissionState>& t) {
  // Rewarded here belongs to one mission; DataMissionsSave has a separate flag of the same name
  // for the whole set.
  t.Field("Config", &DataMissionState::Config)
      .Field("Value", &DataMissionState::Value)
      .Field("CurrentValue", &DataMissionState::CurrentValue)
      .Field("Complete", &DataMissionState::Complete)
      .Field("Rewarded", &DataMissionState::Rewarded);
}

void DataMissionsSave::Describe(Engine::TypeBuilder<DataMissionsSave>& t) {
  t.Field("States", &DataMissionsSave::States)
      .Field("StarterPool", &DataMissionsSave::StarterPool)
      .Field("NextMissionIndex", &DataMissionsSave::NextMissionIndex)
      .Field("GenerationTime", &DataMissionsSave::GenerationTime)
      .Field("Rewarded", &DataMissionsSave::Rewarded)
      .Field("DaysCounter", &DataMissionsSave::DaysCounter)
      .Field("StartTimeRewardUsing", &DataMissionsSave::StartTimeRewardUsing)
      .Field("EndTimeRewardUsing", &DataMissionsSave::EndTimeRewardUsing);
}

}  // namespace Corvans::Missions
