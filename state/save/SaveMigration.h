#pragma once
// Conversions of the older save versions to the current one.
#include "state/data/DataGameState3.h"
#include "state/data/LegacyGameStates.h"

namespace Corvans::Configs {
class ConfigCommonLevels;
}

namespace Corvans::Data {

// The oldest version to the middle one.
DataGameState2 ConvertToVersion2(const DataGameState& old);
// The middle version to the current one, given the active level order: the old count of
// opened levels skipped bonus levels, the current list holds every level. Progress beyond the
// end of the order is converted as far as the order goes, and a warning says so.
DataGameState3 ConvertToVersion3(const DataGameState2& old, const Configs::ConfigCommonLevels& levels);

}  // namespace Corvans::Data
