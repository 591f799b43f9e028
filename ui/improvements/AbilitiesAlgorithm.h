#pragma once
// What draws the offer of the improvements dialog: up to three improvements for the level in
// progress. The game state and the configuration are the scene's (they outlive the algorithm).
#include <vector>

#include "ui/improvements/ViewImprovement.h"

namespace Corvans::Configs {
class ConfigMain;
}
namespace Corvans::Controllers {
class DataHelper;
}

namespace Corvans::UI {

class AbilitiesAlgorithm {
 public:
  AbilitiesAlgorithm(Controllers::DataHelper& dataHelper, const Configs::ConfigMain& configMain)
      : dataHelper(dataHelper), configMain(configMain) {}
  virtual ~AbilitiesAlgorithm() = default;

  // 0 to 3 improvements, Index set to their positions.
  virtual std::vector<ViewImprovement> GenerateItems() = 0;

 protected:
  Controllers::DataHelper& dataHelper;
  const Configs::ConfigMain& configMain;
};

}  // namespace Corvans::UI
