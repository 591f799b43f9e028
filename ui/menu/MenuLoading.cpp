#include "ui/menu/MenuLoading.h"

#include <exception>
#include <memory>
#include <string>

#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/routines/Awaiters.h"
#include "engine/scene/Component.h"
#include "platform/analytics/InstallAttribution.h"
#include "services/analytics/Analytics.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::UI {

namespace {
const char* Flag(bool b) {
  return b ? "True" : "False";
}

int64_t Money() {
  using Plovex::Common::ToolBox;
  return ToolBox::Has<Controllers::DataHelper>() ? ToolBox::Get<Controllers::DataHelper>()->GameState().Money
                                                 : 0;
}

// Shared with the query's answer, which may come after the menu is gone.
struct AttributionAnswer {
  bool done = false;
};

// The report belongs to the answer, not to the menu: a late answer still goes out.
Platform::InstallAttribution::Answer ReportAnswer(std::shared_ptr<AttributionAnswer> answer,
                                                  Plovex::Common::PlovexLogger logger) {
  return [answer = std::move(answer), logger = std::move(logger)](const std::string& details) mutable {
    logger.LogDebug("Install Attribution Data : " + details);
    Controllers::Analytics::OnInstallASO(details);
    answer->done = true;
  };
}
}  // namespace

void MenuLoading::Begin() {
  firstLaunch = Controllers::Analytics::FirstLaunch();
}

void MenuLoading::OnRemoteConfigFetched() {
  host.StartRoutine(Sequence());
}

Engine::Task<> MenuLoading::Sequence() {
  try {
    remoteConfigLoaded = true;
    logger.LogDebug("Cloud remote config fetched");
    if (!firstLaunch) {
      AnalyticsLoaded();
      Controllers::Analytics::OnStartAnySecondSession();
      co_return;
    }
    // This build never runs inside a development editor, so a first launch always reports.
    co_await FirstLaunchAnalytics();
  } catch (const std::exception& e) {
    logger.LogException(e);
  }
}

Engine::Task<> MenuLoading::FirstLaunchAnalytics() {
  logger.LogDebug("First Launch");
  Controllers::Analytics::OnInstall(Money());
  // The install is numbered at once as session 1, which ends the first launch: a player who
  // leaves before any other event is not reported as a new install again next time.
  Controllers::Analytics::GetSessionId();
  Plovex::Common::Tools::StartTimer(host, kAnalyticsWaitSeconds, [this] { AnalyticsLoaded(); });
  const bool internet = co_await Plovex::Common::Tools::CheckInternet();
  logger.LogDebug(std::string("Internet Available : ") + Flag(internet));
  if (!internet) {
    AnalyticsLoaded();
    co_return;
  }
  auto answer = std::make_shared<AttributionAnswer>();
  Platform::InstallAttribution::Current().QueryAsync(ReportAnswer(answer, logger));
  // The sequence's own reference keeps the state alive while it waits; the predicate holds a
  // plain pointer because g++ 12 releases a shared pointer captured in a co_await operand once
  // too often (a use after free under AddressSanitizer).
  const AttributionAnswer* state = answer.get();
  co_await Engine::WaitUntil([state] { return state->done; });
  AnalyticsLoaded();
}

void MenuLoading::AnalyticsLoaded() {
  analyticsLoaded = true;
  LoadingComplete();
}

void MenuLoading::LoadingComplete() {
  logger.LogDebug(std::string("Loading Complete : loadingComplete-") + Flag(loadingComplete) + " " +
                  "analyticsLoaded-" + Flag(analyticsLoaded) + " " + "cloudLoaded-" +
                  Flag(remoteConfigLoaded) + " ");
  if (loadingComplete) return;
  if (!analyticsLoaded || !remoteConfigLoaded) {
    logger.LogDebug("Loading Complete Retry");
    Plovex::Common::Tools::StartTimer(host, kRetrySeconds, [this] { LoadingComplete(); });
    return;
  }
  loadingComplete = true;
  logger.LogDebug("Loading Success");
  Controllers::Analytics::OnDaySession();
  complete();
}

}  // namespace Corvans::UI
