#pragma once
// The one place the game names its analytics events. Every game event carries the common
// context (level, sub-level, balances, session, time), is dropped when the player declined
// analytics data sharing ("share_analytics_data"), and goes to the metrics, app-events,
// event-log and cloud services; milestones also go to the attribution service. The class also
// numbers the analytics sessions (a new number after more than 5 minutes without a lookup),
// remembers the milestones already reported, and sends the install, first-launch and daily
// events. Its state is the preferences store.
//
// One line per event from anywhere in the game, on the main thread:
//
//   Analytics::OnGameUseGrenade(dataHelper->NewContext());
//
// An event allocates its own parameter list and nothing else once the services' buffers
// have grown; nothing waits for a disk or a network, except the preference saves the
// milestones and level starts make.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsValues.h"
#include "services/analytics/RewardedVideoPlacement.h"
#include "state/analytics/CommonContext.h"
#include "state/configs/LevelType.h"
#include "state/configs/PriceType.h"

namespace Platform {
struct AnalyticsServices;
}

namespace Corvans::Controllers {

class Analytics {
 public:
  using CommonContext = Controllers::CommonContext;
  using RewardedVideoPlacement = Controllers::RewardedVideoPlacement;
  using Parameters = Platform::AnalyticsParameters;

  // The services events go to (they stay their owner's; null: events are numbered and gated
  // but go nowhere). Also makes this class what the game state reports to.
  static void UseServices(Platform::AnalyticsServices* services);
  static Platform::AnalyticsServices* Services();

  // True while no analytics session was numbered on this install.
  static bool FirstLaunch();
  static int GetSessionId();

  // Levels.
  static void OnGameStartLevel(CommonContext ctx, bool isRestarted);
  static void OnGameStartSubLevel(CommonContext ctx, bool isRestarted);
  static void OnGameCompleteSublevel(CommonContext ctx, bool isRestarted);
  static void OnGameCompleteLevel(CommonContext ctx, bool isRestarted);
  static void OnGameFailSublevel(CommonContext ctx, bool isRestarted);
  static void OnGameReviveSublevel(CommonContext ctx, bool isRestarted);
  // levelType: NIGHT ("hostages") or HELICOPTER ("helicopter"). hostageSaved < 0 is not sent.
  static void OnStartBonusLevel(CommonContext ctx, Configs::LevelType levelType, bool isRestarted);
  static void OnCompleteBonusLevel(CommonContext ctx, Configs::LevelType levelType, bool isRestarted, bool result,
                                   int hostageSaved);
  static void OnGameTotalFinishedLevel(int levelNumber);

  // Currencies, upgrades and abilities.
  static void OnGameIncreaseCurrency(CommonContext ctx, int64_t coins, Data::PriceType priceType,
                                     const std::string& itemName);
  static void OnOpenUpgrades(CommonContext ctx);
  static void OnCloseUpgrades(CommonContext ctx);
  static void OnOpenBaseUpgradeScreen(CommonContext ctx);
  static void OnGameUpgradeItem(CommonContext ctx, const std::string& itemName, int upgradeLevel, int64_t coinsMinus,
                                Data::PriceType priceType);
  static void OnGameUseGrenade(CommonContext ctx);
  static void OnGameUseAirforce(CommonContext ctx);
  static void OnGameUseAidHelp(CommonContext ctx);
  static void OnDailyRewardComplete(CommonContext ctx, int day);

  // The offer of one more improvement after one was taken: shown, taken through the reward
  // offer, or skipped with the continue button. `doubleOffer`: two improvements were left.
  static void OnOfferShowPopup(CommonContext ctx, RewardedVideoPlacement placement, bool doubleOffer);
  static void OnOfferAcceptPopup(CommonContext ctx, RewardedVideoPlacement placement, bool doubleOffer);
  static void OnOfferSkipPopup(CommonContext ctx, RewardedVideoPlacement placement, bool doubleOffer);

  // The tutorials.
  static void OnTutorialTap(CommonContext ctx);
  static void OnTutorialStopLine1(CommonContext ctx);
  static void OnTutorialStopLine2(CommonContext ctx);
  static void OnTutorialSuccess(CommonContext ctx);
  static void OnTutorialCompleteUpgradeStep(CommonContext ctx, int step);
  static void OnTutorialCompleteUpgradeBase(CommonContext ctx);

  // Install, launches and sessions.
  static void OnInstall(int64_t coins);
  static void OnInstallASO(const std::string& text);
  static void OnStartAnySecondSession();
  static void OnDaySession();
  static void TrySendSessionNumber(int sessionId);
  static void OnABSegment(int sessionId);

  static const char* GetPlacementCode(RewardedVideoPlacement placement) {
    return Controllers::GetPlacementCode(placement);
  }

  // Any event by name, under the consent gate.
  static void OnEvent(std::string_view name, const Parameters& parameters);
  static void OnEvent(std::string_view name);

 private:
  // The session refreshed, then the common parameters, with room for `extra` more.
  static Parameters Begin(CommonContext& ctx, size_t extra);
  static Parameters CommonParameters(const CommonContext& ctx, size_t extra);
  static void Report(CommonContext ctx, std::string_view name);
  static void ReportRestarted(CommonContext ctx, std::string_view name, bool isRestarted);
  static void ReportStep(CommonContext ctx, std::string_view name, int step);
  static void ReportOffer(CommonContext ctx, std::string_view name, RewardedVideoPlacement placement,
                          bool doubleOffer);
  static void OnNewSessionNumber(int number);
  // The attribution service, under the consent gate.
  static void SendAttribution(std::string_view name);
  // To the attribution service and as a bare name.
  static void SendMilestone(std::string_view name);
};

}  // namespace Corvans::Controllers
