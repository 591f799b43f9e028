// The gate and the fan-out: what every event goes through.
#include "services/analytics/Analytics.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "core/tools/PlovexLogger.h"
#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/storage/Preferences.h"
#include "services/analytics/AnalyticsLog.h"
#include "services/analytics/AnalyticsPrefs.h"
#include "state/analytics/AnalyticsHooks.h"
#include "state/data/DataUserSettings.h"

namespace Corvans::Controllers {

namespace {
using Platform::AnalyticsParameters;
using Platform::AnalyticsValue;
using Platform::CloudParameters;
using Platform::TextParameters;
namespace Prefs = AnalyticsPrefs;

Platform::AnalyticsServices* services = nullptr;

// What the game state reports, passed on to the class above it.
class StateReports final : public AnalyticsHooks {
 public:
  int GetSessionId() override { return Analytics::GetSessionId(); }
  void OnGameIncreaseCurrency(const CommonContext& ctx, int64_t coins, Data::PriceType type,
                              const std::string& itemName) override {
    Analytics::OnGameIncreaseCurrency(ctx, coins, type, itemName);
  }
};

// The fallback is true, so a player without a stored choice counts as having accepted.
bool Accepted() { return Data::DataUserSettings::GetBool(Prefs::ShareAnalyticsData, true); }

// The text form of a value: booleans as "True"/"False", numbers in decimal.
void AppendText(std::string& out, const AnalyticsValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // Booleans need their own branch because std::to_chars has no usable overload for bool.
        if constexpr (std::is_same_v<T, bool>) {
          out.append(v ? "True" : "False");
        } else if constexpr (std::is_same_v<T, std::string>) {
          out.append(v);
        } else {
          // 32 characters are enough: a 64-bit integer takes at most 20 and the shortest form of a
          // double at most 24.
          char buffer[32];
          auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
          out.append(buffer, end);
        }
      },
      value);
}

// The cloud service's value of a text: an integer when it reads as a 64-bit integer, else a
// floating-point number when it reads as a finite one, else the text.
Platform::CloudValue CloudValueOf(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  int64_t i = 0;
  // The whole text must be consumed. "12" becomes an integer; "1.5" stops at the point here and
  // becomes a double below; "12abc" stays text. 9223372036854775808 overflows the integer and also
  // ends as a double.
  if (auto [end, ec] = std::from_chars(first, last, i); ec == std::errc() && end == last && !text.empty()) return i;
  double d = 0;
  // from_chars accepts "inf" and "nan", so the finite check is what keeps those as text.
  if (auto [end, ec] = std::from_chars(first, last, d); ec == std::errc() && end == last && !text.empty() && std::isfinite(d))
    return d;
  return text;
}

// The pointer refers into the given list and is valid only as long as that list is unchanged. It
// is null both for a missing key and for a value that is not text.
const std::string* TextOf(const AnalyticsParameters& parameters, std::string_view key) {
  for (const auto& p : parameters)
    if (p.Key == key) return std::get_if<std::string>(&p.Value);
  return nullptr;
}

void LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  // Leaves before any text is built, so events cost no formatting when debug logging is off.
  if (!Engine::Log::Enabled(Engine::LogLevel::Debug)) return;
  std::string line(name);
  if (const std::string* level = TextOf(parameters, "level_number")) line.append(" level: ").append(*level);
  if (const std::string* sub = TextOf(parameters, "sublevel_number")) line.append(" sub level: ").append(*sub);
  Engine::Log::Debug(AnalyticsLog().Format(line));
  for (const auto& p : parameters) {
    line.assign("  ").append(p.Key).append(" : ");
    AppendText(line, p.Value);
    Engine::Log::Debug(AnalyticsLog().Format(line));
  }
}

// The per-event lists of the event-log and cloud services, cleared and refilled: main
// thread only, like every event.
TextParameters& Texts() {
  // Never deleted, so the list stays usable even for an event raised while static objects are
  // being destroyed.
  static TextParameters* texts = new TextParameters();
  return *texts;
}
CloudParameters& CloudList() {
  static CloudParameters* list = new CloudParameters();
  return *list;
}

void FillTexts(const AnalyticsParameters& parameters, TextParameters& texts) {
  // Resizing keeps the entries that remain, and with them the capacity of their strings, so
  // refilling rarely allocates.
  texts.resize(parameters.size());
  for (size_t i = 0; i < parameters.size(); ++i) {
    texts[i].Key.assign(parameters[i].Key);
    texts[i].Value.clear();
    AppendText(texts[i].Value, parameters[i].Value);
  }
}

void FillCloud(const TextParameters& texts, CloudParameters& cloud) {
  cloud.clear();
  for (const auto& t : texts) {
    // An unacceptable name loses only this parameter, and only for the cloud service; the other
    // services still receive it.
    if (!Platform::CloudAnalyticsService::IsParameterName(t.Key)) {
      AnalyticsLog().LogError("Exception on parameter: " + t.Key);
      continue;
    }
    cloud.push_back({t.Key, CloudValueOf(t.Value)});
  }
}

void FanOut(std::string_view name, const AnalyticsParameters& parameters, const TextParameters& texts,
            const CloudParameters& cloud) {
  if (services == nullptr) return;
  // One try covers all four services: an exception ends the fan-out of this event and is logged,
  // and the game code that raised the event carries on.
  try {
    if (services->Metrics) {
      services->Metrics->ReportEvent(name, parameters);
      // The metrics buffer is sent after each event instead of being left to fill up.
      services->Metrics->SendEventsBuffer();
    }
    if (services->AppEvents) services->AppEvents->LogAppEvent(name, std::nullopt, parameters);
    if (services->EventLog) services->EventLog->LogEvent(name, texts);
    if (services->Cloud) services->Cloud->LogEvent(name, cloud);
  } catch (const std::exception& e) {
    AnalyticsLog().LogException(e);
  }
}
}  // namespace

Plovex::Common::PlovexLogger& AnalyticsLog() {
  static Plovex::Common::PlovexLogger* logger = new Plovex::Common::PlovexLogger("Analytics", false);
  return *logger;
}

void Analytics::UseServices(Platform::AnalyticsServices* s) {
  // Static because the hooks are handed its address and use it after this call returns. It is
  // installed even when the services are null, so the game state can still ask for session
  // numbers.
  static StateReports reports;
  services = s;
  AnalyticsHooks::Install(&reports);
}

Platform::AnalyticsServices* Analytics::Services() { return services; }

bool Analytics::FirstLaunch() { return AnalyticsHooks::FirstLaunch(); }

// Consent is checked first, so a declined event is not even logged. Without services the event is
// logged and then dropped.
void Analytics::OnEvent(std::string_view name, const Parameters& parameters) {
  if (!Accepted()) return;
  LogEvent(name, parameters);
  if (services == nullptr) return;
  // These lists are shared by all events with parameters. A service must not raise another such
  // event while it reads them, since that would refill them under it.
  TextParameters& texts = Texts();
  CloudParameters& cloud = CloudList();
  FillTexts(parameters, texts);
  // The cloud values are derived from the texts, so the texts must be filled first. A level number
  // stored as "12" thus reaches the cloud service as the integer 12.
  FillCloud(texts, cloud);
  FanOut(name, parameters, texts, cloud);
}

void Analytics::OnEvent(std::string_view name) {
  if (!Accepted()) return;
  if (Engine::Log::Enabled(Engine::LogLevel::Debug)) Engine::Log::Debug(AnalyticsLog().Format(name));
  // Constant empty lists spare a bare event the shared buffers and any allocation.
  static const AnalyticsParameters none;
  static const TextParameters noTexts;
  static const CloudParameters noCloud;
  FanOut(name, none, noTexts, noCloud);
}

// Attribution is not part of FanOut, so it repeats the consent and null checks and catches its own
// exceptions.
void Analytics::SendAttribution(std::string_view name) {
  if (!Accepted() || services == nullptr || services->Attribution == nullptr) return;
  static const TextParameters none;
  try {
    services->Attribution->TrackEvent(name, none);
  } catch (const std::exception& e) {
    AnalyticsLog().LogException(e);
  }
}

void Analytics::SendMilestone(std::string_view name) {
  // Both calls apply the consent gate themselves, and a failure in attribution is caught there, so
  // the ordinary event still goes out.
  SendAttribution(name);
  OnEvent(name);
}

Analytics::Parameters Analytics::CommonParameters(const CommonContext& ctx, size_t extra) {
  Parameters p;
  // Room for the six common parameters and the caller's own, so that adding them does not move the
  // list.
  p.reserve(6 + extra);
  // A stored preference wins over the context: with "7" stored and 8 in the context, "7" is sent.
  // Only without the key does the number count, and a negative one becomes an empty text.
  auto levelText = [](const std::string& cacheKey, int number) -> std::string {
    if (Platform::Preferences::HasKey(cacheKey)) return Platform::Preferences::GetString(cacheKey);
    return number < 0 ? std::string() : std::to_string(number);
  };
  p.push_back({"level_number", levelText(Prefs::CashCurrentLevel, ctx.LevelNumber)});
  p.push_back({"coins", ctx.Coins});
  p.push_back({"gems", ctx.Gems});
  p.push_back({"session_id", static_cast<int32_t>(ctx.SessionId)});
  p.push_back({"sublevel_number", levelText(Prefs::CashLastSubLevel, ctx.SubLevelNumber)});
  p.push_back({"event_timestamp", Prefs::NowUnixMs()});
  return p;
}

Analytics::Parameters Analytics::Begin(CommonContext& ctx, size_t extra) {
  // The session must be set before the parameters are built, since they copy it. The caller's
  // context is changed too.
  ctx.SessionId = GetSessionId();
  return CommonParameters(ctx, extra);
}

}  // namespace Corvans::Controllers
