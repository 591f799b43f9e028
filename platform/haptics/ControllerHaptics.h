#pragma once
// Haptics on the desktop: a rumble of the first connected game controller through SDL, its
// strength (both motors) and length chosen per pattern. With no controller, a controller
// that cannot rumble, or a headless run, a pattern does nothing and a debug line says so
// once. SDL's controller support starts with the first pattern played, not before; a
// controller plugged in later is found within a second.
#include <memory>

#include "platform/haptics/HapticsService.h"

namespace Platform {

class ControllerHaptics final : public HapticsService {
 public:
  ControllerHaptics();
  ~ControllerHaptics() override;
  ControllerHaptics(const ControllerHaptics&) = delete;
  ControllerHaptics& operator=(const ControllerHaptics&) = delete;

  void Play(HapticPattern pattern) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Platform
