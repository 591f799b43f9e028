#pragma once
// The haptics service: plays a pattern on whatever the player holds, or does nothing when
// there is nothing to vibrate. Playing never fails and never blocks. Main thread only.
#include <memory>

#include "platform/haptics/HapticPattern.h"

namespace Platform {

class HapticsService {
 public:
  virtual ~HapticsService() = default;
  virtual void Play(HapticPattern pattern) = 0;

  // The installed service: the game-controller rumble (ControllerHaptics) until another is
  // installed.
  static HapticsService& Current();
  // Installs `service` (tests install a RecordingHaptics) and returns the one it replaces;
  // null puts the game-controller rumble back.
  static std::unique_ptr<HapticsService> Install(std::unique_ptr<HapticsService> service);
};

}  // namespace Platform
