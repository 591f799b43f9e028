#pragma once
// The game pause: time scale 0 while paused, the earlier time scale restored on resume.
#include "core/registry/Singleton.h"

namespace Corvans::Helpers {

class TimeHelper : public Plovex::Common::Singleton<TimeHelper> {
 public:
  static void SetPause(bool pause);
  static bool IsPaused() { return Instance().paused; }

 private:
  friend class Plovex::Common::Singleton<TimeHelper>;
  TimeHelper() = default;
  bool paused = false;
  float savedTimeScale = 1;
};

}  // namespace Corvans::Helpers
