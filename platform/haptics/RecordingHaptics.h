#pragma once
// A haptics service that only records the patterns asked of it, for tests.
#include <vector>

#include "platform/haptics/HapticsService.h"

namespace Platform {

class RecordingHaptics final : public HapticsService {
 public:
  void Play(HapticPattern pattern) override { played_.push_back(pattern); }
  const std::vector<HapticPattern>& Played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  std::vector<HapticPattern> played_;
};

}  // namespace Platform
