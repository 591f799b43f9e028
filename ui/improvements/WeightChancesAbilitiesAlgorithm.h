#pragma once
// The offer drawn by weights, in three steps, every draw from the engine's seeded random
// source (the same seed and taps give the same offers):
// 1. active: at most one active ability (priority 1) that is available and not owned yet;
// 2. passive: two draws after an active ability, else two (p 0.2) or three (p 0.8), each
//    picking one passive ability (priority 2) by weight: ChanceWeight for a new one, reduced
//    by WeightReductionFactor per level for an owned one; an ability at its last level and
//    the types already drawn are left out;
// 3. weapons: one when two levels are opened, two copies of a single available weapon for an
//    otherwise empty offer, else as many as fill the offer to three.
// The offer is cut to three and shuffled. Where the configuration leaves a step nothing to
// draw from (every passive at its last level, no weapon available), the step ends with what
// it drew and says so in the log.
#include "core/tools/PlovexLogger.h"
#include "ui/improvements/AbilitiesAlgorithm.h"

namespace Corvans::UI {

class WeightChancesAbilitiesAlgorithm : public AbilitiesAlgorithm {
 public:
  static constexpr float kTwoPassivesChance = 0.2f;
  static constexpr size_t kMaxOffer = 3;

  using AbilitiesAlgorithm::AbilitiesAlgorithm;
  std::vector<ViewImprovement> GenerateItems() override;

 private:
  bool AddActive(std::vector<ViewImprovement>& offer, int completed);
  void AddPassives(std::vector<ViewImprovement>& offer, int draws);
  void AddWeapons(std::vector<ViewImprovement>& offer, int completed, int opened);

  Plovex::Common::PlovexLogger logger{"WeightChancesAbilitiesAlgorithm", true};
};

}  // namespace Corvans::UI
