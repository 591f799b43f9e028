#pragma once
// What the level controller asks of a base's guiding road.
namespace Corvans::Controllers {

class ILevelRoad {
 public:
  virtual ~ILevelRoad() = default;
  // The road pulses forward while true; false gives it back its resting colours.
  virtual void SetGoForward(bool state) = 0;
};

}  // namespace Corvans::Controllers
