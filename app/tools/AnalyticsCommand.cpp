/*
 * Lists or sums up the events of a local analytics store from the command line. Parse turns the
 * arguments into options and a filter, StoreFile finds the database file, and the reader hands
 * each matching event to a callback: PrintEvents prints it at once, while PrintFunnel collects
 * them in an AnalyticsFunnel and prints at the end. Results go to stdout and messages to stderr,
 * so that JSON output can be piped on. Bad arguments are thrown as std::invalid_argument and
 * become exit code 2, as do errors met while reading.
 */
#include "app/tools/AnalyticsCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "app/GameRunner.h"
#include "app/tools/AnalyticsFunnel.h"
#include "engine/core/Log.h"
#include "engine/data/TypeOf.h"
#include "engine/scene/AssetDatabase.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/EventStoreReader.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/DateTime.h"

namespace Corvans::App {

namespace {
const char* kUsage =
    "usage: corvans analytics [events|funnel] [options]\n"
    "\n"
    "Reads the game's local analytics store (in the data folder) without changing it.\n"
    "Each event is stored once per analytics service that took it.\n"
    "\n"
    "  events   the stored events, oldest first: time (UTC), session, service, name and\n"
    "           parameters (the default)\n"
    "  funnel   the number of analytics sessions, and per level how often it was started and\n"
    "           completed and the coins earned on it (from what the metrics service took,\n"
    "           unless --service says otherwise)\n"
    "\n"
    "options:\n"
    "  --data-dir DIR    the game's data folder (default $XDG_DATA_HOME/corvans, else ~/.local/share/corvans)\n"
    "  --assets DIR      the authored assets folder (for the store's file name)\n"
    "  --name PATTERN    only events whose name matches; * and ? are wildcards (\"game_*\")\n"
    "  --service NAME    only what one service took: metrics, app_events, event_log, cloud, attribution\n"
    "  --session N       only events of analytics session N\n"
    "  --from TIME       only events at or after TIME: a date (2025-03-01), a UTC date and time\n"
    "                    (2025-03-01T12:30:00) or Unix milliseconds\n"
    "  --to TIME         only events at or before TIME (a date alone: up to its end)\n"
    "  --json            JSON instead of text\n"
    "  --help            show this text\n"
    "\n"
    "Exits with 0 when something was shown, 1 when there is no store or no matching event,\n"
    "2 on bad input.\n";

// The names --service accepts; the help text and the error message in Parse spell them out again,
// so a new service has to be added in all three places.
const char* kServices[] = {"metrics", "app_events", "event_log", "cloud", "attribution"};
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

// An empty dataDir means DataFolder::DefaultPath(); assets goes to FindAssetsFolder as given.
struct AnalyticsOptions {
  std::string command = "events";
  std::string dataDir, assets;
  Platform::EventFilter filter;
  bool json = false;
  bool help = false;
};

// The whole text has to be one decimal number: "12x", "+5" and an empty text are refused, and so
// is a number too large for 64 bits.
bool ReadInteger(const std::string& s, int64_t& n) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// Unix milliseconds of a time given on the command line; `endOfDay` for a date alone as an
// upper bound.
int64_t ParseTime(const std::string& text, const std::string& option, bool endOfDay) {
  int64_t ms = 0;
  // Tried first, so a bare number such as 2025 is milliseconds, not a year.
  if (ReadInteger(text, ms)) return ms;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail[4] = {0};
  // The number of fields read tells the forms apart: 3 for a date, 5 for a time without seconds, 6
  // with them, and 7 when something follows the seconds, which must be "Z".
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%3s", &y, &mo, &d, &h, &mi, &s, tail);
  // The length keeps out a date with text after it, such as "2025-03-01T", and one without its
  // leading zeros, such as "2025-3-1".
  const bool dateOnly = n == 3 && text.size() == 10;
  const bool valid = (dateOnly || n == 5 || n == 6 || (n == 7 && std::string(tail) == "Z")) && mo >= 1 && mo <= 12 &&
                     d >= 1 && d <= 31 && h < 24 && mi < 60 && s < 60 && h >= 0 && mi >= 0 && s >= 0;
  if (!valid)
    throw std::invalid_argument(option + " expects a date (2025-03-01), a date and time (2025-03-01T12:30:00) or Unix milliseconds, got '" +
                                text + "'");
  ms = Platform::DateTime::FromCivil(y, mo, d, h, mi, s, Platform::DateTimeKind::Utc).SecondsSinceUnixEpoch() * 1000;
  // As an upper bound 2025-03-01 becomes 23:59:59.999 of that day, one millisecond short of the
  // next, since --to includes its own time.
  return dateOnly && endOfDay ? ms + kDayMs - 1 : ms;
}

AnalyticsOptions Parse(const std::vector<std::string>& args) {
  AnalyticsOptions o;
  size_t i = 0;
  // Without a leading word the command stays "events", so options alone will do.
  if (!args.empty() && args[0].rfind("-", 0) != 0) {
    o.command = args[0];
    if (o.command != "events" && o.command != "funnel")
      throw std::invalid_argument("unknown command '" + o.command + "' (see corvans analytics --help)");
    i = 1;
  }
  // Remembers that a service was asked for, so the funnel's default below does not replace it.
  bool serviceSet = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop continues after it, while `a` still names the option.
    // The next argument is taken as it stands, even one that starts with a dash.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    // Parsing goes on after --help, so a bad argument further on still ends in an error.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--json") o.json = true;
    else if (a == "--data-dir") o.dataDir = value();
    else if (a == "--assets") o.assets = value();
    else if (a == "--name") o.filter.Name = value();
    else if (a == "--service") {
      o.filter.Service = value();
      serviceSet = true;
      if (std::find(std::begin(kServices), std::end(kServices), o.filter.Service) == std::end(kServices))
        throw std::invalid_argument("--service expects metrics, app_events, event_log, cloud or attribution, got '" +
                                    o.filter.Service + "'");
    } else if (a == "--session") {
      int64_t n = 0;
      // value() has already moved i, so args[i] is the rejected text here.
      if (!ReadInteger(value(), n)) throw std::invalid_argument("--session expects a number, got '" + args[i] + "'");
      o.filter.Session = n;
    } else if (a == "--from") o.filter.FromMs = ParseTime(value(), a, false);
    else if (a == "--to") o.filter.ToMs = ParseTime(value(), a, true);
    else throw std::invalid_argument("unknown option '" + a + "' (see corvans analytics --help)");
  }
  // Every event is stored once per service; the funnel counts each once.
  if (o.command == "funnel" && !serviceSet) o.filter.Service = "metrics";
  return o;
}

std::string TimeText(int64_t ms) {
  // Rounds down for times before 1970 too, so the fraction stays within 0 to 999: -1 ms becomes
  // second -1 and .999, where plain division would give second 0 and a fraction of -1.
  const int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(ms - seconds * 1000));
  return Platform::DateTime::FromUnixSeconds(seconds).ToIsoString() + fraction;
}

// The store's file as the game would use it: the name in the analytics settings.
std::filesystem::path StoreFile(const std::filesystem::path& folder, const std::string& assets) {
  // Used when the assets hold no analytics settings.
  std::string name = "analytics.db";
  const std::filesystem::path settings = std::filesystem::path(FindAssetsFolder(assets)) / "settings/analytics.json";
  if (std::filesystem::exists(settings)) {
    Engine::AssetDatabase db(FindAssetsFolder(assets));
    name = db.Load<Platform::AnalyticsSettings>("settings/analytics.json")->StoreFile;
  }
  return folder / name;
}

int PrintEvents(const Platform::EventStoreReader& reader, const AnalyticsOptions& o) {
  size_t count = 0;
  // The JSON array is written piece by piece: the first event gets no comma before it, and with no
  // events the output is "[]".
  if (o.json) std::fputs("[", stdout);
  reader.Read(o.filter, [&](const Platform::StoredEvent& e) {
    if (o.json) {
      nlohmann::ordered_json j;
      j["id"] = e.Id;
      j["time"] = TimeText(e.TimeMs);
      j["time_ms"] = e.TimeMs;
      j["session"] = e.Session ? nlohmann::ordered_json(*e.Session) : nlohmann::ordered_json(nullptr);
      j["service"] = e.Service;
      j["name"] = e.Name;
      // Parameters that are not valid JSON are shown as a plain string, rather than dropped or
      // ending the listing.
      nlohmann::ordered_json p = nlohmann::ordered_json::parse(e.Parameters, nullptr, false);
      j["parameters"] = p.is_discarded() ? nlohmann::ordered_json(e.Parameters) : p;
      // Invalid UTF-8 is replaced, since dump would by default throw halfway through the array.
      std::printf("%s\n  %s", count ? "," : "", j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    } else {
      std::printf("%s  %-7s  %-11s  %s  %s\n", TimeText(e.TimeMs).c_str(),
                  e.Session ? std::to_string(*e.Session).c_str() : "-", e.Service.c_str(), e.Name.c_str(),
                  e.Parameters.c_str());
    }
    ++count;
  });
  if (o.json) std::fputs(count ? "\n]\n" : "]\n", stdout);
  if (count == 0) std::fprintf(stderr, "corvans analytics: no matching events\n");
  return count ? 0 : 1;
}

int PrintFunnel(const Platform::EventStoreReader& reader, const AnalyticsOptions& o) {
  AnalyticsFunnel funnel;
  // The filter applies before the counting, so --from or --session narrows the session count and
  // the levels alike.
  reader.Read(o.filter, [&](const Platform::StoredEvent& e) { funnel.Add(e); });
  if (funnel.Events() == 0) {
    std::fprintf(stderr, "corvans analytics: no matching events\n");
    // Still a complete JSON document for a script, along with exit code 1.
    if (o.json) std::printf("{\"sessions\":0,\"levels\":[]}\n");
    return 1;
  }
  if (o.json) {
    nlohmann::ordered_json j;
    j["sessions"] = funnel.Sessions();
    j["levels"] = nlohmann::ordered_json::array();
    for (const auto& [level, f] : funnel.Levels())
      j["levels"].push_back({{"level", level}, {"started", f.Started}, {"completed", f.Completed}, {"coins", f.Coins}});
    std::printf("%s\n", j.dump(2).c_str());
    return 0;
  }
  std::printf("sessions: %zu\n\n%-8s %9s %10s %12s\n", funnel.Sessions(), "level", "started", "completed", "coins");
  // An empty level name is shown as "-" here and stays empty in the JSON.
  for (const auto& [level, f] : funnel.Levels())
    std::printf("%-8s %9lld %10lld %12lld\n", level.empty() ? "-" : level.c_str(), static_cast<long long>(f.Started),
                static_cast<long long>(f.Completed), static_cast<long long>(f.Coins));
  return 0;
}
}  // namespace

int RunAnalyticsCommand(const std::vector<std::string>& args) {
  AnalyticsOptions o;
  try {
    o = Parse(args);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "corvans analytics: %s\n", e.what());
    return 2;
  }
  // Answered before the assets or the store are looked for, so it works without either.
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
  Engine::TypeOf<Platform::AnalyticsSettings>();
  try {
    // Looking must not create the data folder.
    std::filesystem::path folder = o.dataDir.empty() ? Platform::DataFolder::DefaultPath() : std::filesystem::path(o.dataDir);
    std::filesystem::path file = StoreFile(folder, o.assets);
    // Checked before the reader is built, so a missing store gets its own message and exit code 1.
    if (!std::filesystem::is_regular_file(file)) {
      std::fprintf(stderr, "corvans analytics: no event store at %s\n", file.string().c_str());
      return 1;
    }
    Platform::EventStoreReader reader(file);
    return o.command == "funnel" ? PrintFunnel(reader, o) : PrintEvents(reader, o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvans analytics: %s\n", e.what());
    return 2;
  }
}

}  // namespace Corvans::App
