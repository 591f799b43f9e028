#pragma once
// The records the MS-NRBF fixtures hold (files written by .NET's BinaryFormatter under Mono):
// the game's own record types, so the fixtures are checked against what the game really reads.
#include "state/data/DataGameState3.h"
#include "state/data/LegacyGameStates.h"
#include "state/data/RemoteConfigs.h"
#include "state/helpers/AppInfo.h"

// The tests describe records of their own too.
#include "engine/data/TypeBuilder.h"

namespace Legacy {
using Corvans::Data::DataCorvanState;
using Corvans::Data::DataEnemyBase;
using Corvans::Data::DataGameState;
using Corvans::Data::DataGameState2;
using Corvans::Data::DataLevelState;
using Corvans::Data::DataSkinsState;
using Corvans::Data::DataSkinState;
using Corvans::Data::RemoteConfigs;
using Corvans::Data::Items::AbilityLevel;
using Corvans::Helpers::AppInfo;
using Corvans::Missions::DataMissionsSave;
using Corvans::Missions::DataMissionState;
using Corvans::Missions::MissionData;
}  // namespace Legacy
