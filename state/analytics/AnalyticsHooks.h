#pragma once
// What the game state needs of the analytics service, which is built above it (in
// services/): the session number every context carries and DataHelper's currency reports.
// The analytics service installs itself here when it is given its services (the game does
// that before its first scene). Until then there is no session (0) and nothing is reported.
#include <cstdint>
#include <string>

#include "state/analytics/CommonContext.h"
#include "state/configs/PriceType.h"

namespace Corvans::Controllers {

class AnalyticsHooks {
 public:
  // The preference that holds the current analytics session number.
  static constexpr const char* kSessionIdKey = "session_id";

  virtual ~AnalyticsHooks() = default;
  virtual int GetSessionId() = 0;
  virtual void OnGameIncreaseCurrency(const CommonContext& ctx, int64_t coins, Data::PriceType type,
                                      const std::string& itemName) = 0;

  // The installed one stays its owner's; null uninstalls.
  static void Install(AnalyticsHooks* hooks);
  static AnalyticsHooks* Installed();

  // True until the first analytics session was numbered ("session_id" is absent).
  static bool FirstLaunch();
  static int SessionId();
  static void ReportIncreaseCurrency(const CommonContext& ctx, int64_t coins, Data::PriceType type,
                                     const std::string& itemName);
};

}  // namespace Corvans::Controllers
