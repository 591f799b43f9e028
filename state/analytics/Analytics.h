#pragma once
// The one place game code names its analytics reports. The reports go to the installed
// backend (the analytics services); until one is installed they are dropped.
#include <cstdint>
#include <string>

#include "state/configs/PriceType.h"

namespace Corvans::Controllers {

class Analytics {
 public:
  // The common context every report carries.
  struct CommonContext {
    int LevelNumber = 0;
    int64_t Coins = 0;
    int64_t Gems = 0;
    int SessionId = 0;
    int SubLevelNumber = 0;
    int WorldLevel = 0;
  };

  // What a backend receives; the analytics services implement it.
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual int GetSessionId() = 0;
    virtual void OnGameIncreaseCurrency(const CommonContext& ctx, int64_t coins, Data::PriceType type,
                                        const std::string& itemName) = 0;
    // Level starts and the tutorial's first tap; a backend that does not report them keeps these.
    virtual void OnGameStartLevel(const CommonContext& /*ctx*/, bool /*isRestarted*/) {}
    virtual void OnGameStartSubLevel(const CommonContext& /*ctx*/, bool /*isRestarted*/) {}
    virtual void OnTutorialTap(const CommonContext& /*ctx*/) {}
  };

  // The backend stays the caller's; pass null to go back to dropping reports.
  static void SetBackend(Backend* backend);
  // True until the first analytics session was numbered ("session_id" is absent).
  static bool FirstLaunch();
  static int GetSessionId();
  static void OnGameIncreaseCurrency(const CommonContext& ctx, int64_t coins, Data::PriceType type,
                                     const std::string& itemName);
  static void OnGameStartLevel(const CommonContext& ctx, bool isRestarted);
  static void OnGameStartSubLevel(const CommonContext& ctx, bool isRestarted);
  static void OnTutorialTap(const CommonContext& ctx);
};

}  // namespace Corvans::Controllers
