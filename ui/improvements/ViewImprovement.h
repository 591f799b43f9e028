#pragma once
// One offered improvement: an ability (to take at Level) or a weapon. Item points at an item
// asset of the scene's configuration, which outlives every offer drawn in the scene.

namespace Corvans::Data::Items {
class ItemBase;
}

namespace Corvans::UI {

class ViewImprovement {
 public:
  int Index = 0;  // position in the offer, 0 .. count - 1
  const Data::Items::ItemBase* Item = nullptr;
  int Level = 0;               // the ability level taking it sets (0 for a new ability or a weapon)
  bool RewardedVideo = false;  // taken through the card's offer button
};

}  // namespace Corvans::UI
