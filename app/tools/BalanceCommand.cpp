/*
 * Tabulates the balance formulas for a range of levels. RunBalanceCommand parses the options,
 * loads the main configuration, picks one balance and one level order from it, and has Row turn
 * each level into a JSON object. The table and the JSON output are both printed from those same
 * rows, so a figure added to Row appears in the JSON at once but needs its own column in
 * PrintTable. The game's types have to be registered before the configuration is loaded. Bad
 * options and loading errors end with 2, an empty range with 1.
 */
#include "app/tools/BalanceCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/scene/AssetDatabase.h"
#include "app/AppTypes.h"
#include "state/configs/ConfigMain.h"

namespace Corvans::App {

namespace {
using Configs::ConfigBalance;
using Configs::ConfigCommonLevels;
using Configs::ConfigMain;

// Upgrade levels 0 to 4 are priced. The table heading in PrintTable spells "upgr 0-4" by hand, so
// the two have to change together.
constexpr int kUpgradeLevels = 5;

const char* kBalanceUsage =
    "usage: corvans balance [options]\n"
    "\n"
    "Prints the balance per level of the level order: upgrade prices for the first upgrade levels,\n"
    "the recovery price of one soldier, the range of an enemy's kill reward, enemy attack and\n"
    "health per base index, and the daily-missions reward.\n"
    "\n"
    "options:\n"
    "  --variant NAME   balance: main (default), variant_a or variant_b\n"
    "  --order NAME     level order: default (default) or variant_b\n"
    "  --levels A-B     only level indexes A to B (or a single index A)\n"
    "  --config FILE    another configuration root instead of assets/configs/ConfigMain.json\n"
    "  --assets DIR     the authored assets folder\n"
    "  --json           JSON instead of a table\n"
    "  --help           show this text\n";

// A negative last means "to the end of the order", which is only known once the configuration is
// loaded; RunBalanceCommand turns it into a real index.
struct BalanceOptions {
  std::string variant = "main";
  std::string order = "default";
  int first = 0, last = -1;
  bool json = false;
  std::string config;
  std::string assets;
  bool help = false;
};

// The whole text has to be a number: "3x" reads 3 but stops before the end and is refused, as are
// an empty text, a negative number and one too large for an int.
int ParseInt(const std::string& text, const std::string& what) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v < 0)
    throw std::invalid_argument(what + " expects level indexes like 3-10, got '" + text + "'");
  return v;
}

BalanceOptions ParseBalanceOptions(const std::vector<std::string>& args) {
  BalanceOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the word after the option and moves i onto it, so the loop does not read that word as
    // an option of its own.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--json") o.json = true;
    else if (a == "--variant") {
      o.variant = value();
      if (o.variant != "main" && o.variant != "variant_a" && o.variant != "variant_b")
        throw std::invalid_argument("--variant expects main, variant_a or variant_b, got '" + o.variant + "'");
    } else if (a == "--order") {
      o.order = value();
      if (o.order != "default" && o.order != "variant_b")
        throw std::invalid_argument("--order expects default or variant_b, got '" + o.order + "'");
    } else if (a == "--levels") {
      const std::string& v = value();
      // "3-10" splits into "3" and "10"; "7" has no dash, so substr takes it whole and last equals
      // first. "-3" leaves an empty first part, and "1-2-3" leaves "2-3" as the second, so
      // ParseInt refuses both.
      size_t dash = v.find('-');
      o.first = ParseInt(v.substr(0, dash), "--levels");
      o.last = dash == std::string::npos ? o.first : ParseInt(v.substr(dash + 1), "--levels");
      if (o.last < o.first) throw std::invalid_argument("--levels range is empty: " + v);
    } else if (a == "--config") o.config = value();
    else if (a == "--assets") o.assets = value();
    else throw std::invalid_argument("unknown option '" + a + "' (see corvans balance --help)");
  }
  return o;
}

// Two indexes are in play: prices, kill rewards and the daily reward are computed from the
// position i in the order, enemy attack and health from the main level index that the order gives
// for i. The level at i must be set, since it is dereferenced here unchecked; RunBalanceCommand
// tests it before each call.
nlohmann::ordered_json Row(const ConfigBalance& b, const ConfigCommonLevels& levels, int i) {
  const Configs::ConfigLevel& level = *levels.At(i);
  int strength = levels.MainLevelIndex(i);
  nlohmann::ordered_json row;
  row["level"] = i;
  row["type"] = level.LevelType == Configs::LevelType::LEVEL ? "LEVEL"
                : level.LevelType == Configs::LevelType::NIGHT ? "NIGHT"
                                                               : "HELICOPTER";
  row["title"] = level.MissionName;
  row["main_level"] = strength;
  // Takes a pointer to one of the price methods and calls it for each upgrade level at this
  // position, so the three price lists are built alike.
  auto prices = [&](int32_t (ConfigBalance::*price)(int, int) const) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int u = 0; u < kUpgradeLevels; ++u) list.push_back((b.*price)(u, i));
    return list;
  };
  row["price_number"] = prices(&ConfigBalance::GetPriceNumber);
  row["price_attack"] = prices(&ConfigBalance::GetPriceAttack);
  row["price_health"] = prices(&ConfigBalance::GetPriceHealth);
  row["price_recovery"] = b.GetPriceRecovery(1, i);
  // The number of bases is the number of enemy rewards, but at least one: a level without rewards
  // still shows base 0, and bases - 1 below never becomes -1.
  int bases = std::max<int>(1, static_cast<int>(level.EnemyRewards.size()));
  // From the first base's kill at the lowest multiplier to the last base's at the highest.
  auto [kLow, kHigh] = std::ranges::minmax(ConfigBalance::kDeathRewardMultipliers);
  row["kill_reward"] = {b.EnemyDeathReward(0, i, kLow), b.EnemyDeathReward(bases - 1, i, kHigh)};
  nlohmann::ordered_json attack = nlohmann::ordered_json::array(), health = nlohmann::ordered_json::array();
  for (int base = 0; base < bases; ++base) {
    attack.push_back(b.GetEnemyValAttack(base, strength));
    health.push_back(b.GetEnemyValHealth(base, strength));
  }
  row["enemy_attack"] = attack;
  row["enemy_health"] = health;
  row["daily_missions_reward"] = b.GetDailyMissionsReward(i);
  return row;
}

// Joins the numbers of an array with slashes: [10, 20, 30] gives "10/20/30". The precision applies
// to floating-point values only, so [1.5, 2.0] gives "1.5/2.0" at precision 1, while integers
// print whole whatever it is.
std::string List(const nlohmann::ordered_json& a, int precision = 0) {
  std::string out;
  char buf[32];
  for (size_t i = 0; i < a.size(); ++i) {
    if (i) out += "/";
    if (a[i].is_number_float()) std::snprintf(buf, sizeof buf, "%.*f", precision, a[i].get<double>());
    else std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(a[i].get<int64_t>()));
    out += buf;
  }
  return out;
}

// The widths in the heading and in the row format have to stay equal for the columns to line up.
// They are minimum widths: a longer list is not cut but pushes the rest of its line to the right.
void PrintTable(const nlohmann::ordered_json& rows, const std::string& variant, const std::string& order) {
  std::printf("balance %s, level order %s\n", variant.c_str(), order.c_str());
  std::printf("%-5s %-10s %-4s %-28s %-24s %-24s %-8s %-12s %-18s %-22s %s\n", "level", "type", "main",
              "squad-size price (upgr 0-4)", "attack price", "health price", "recover", "kill reward",
              "enemy attack/base", "enemy health/base", "daily reward");
  for (const auto& r : rows) {
    std::string kill = std::to_string(r["kill_reward"][0].get<int64_t>()) + "-" +
                       std::to_string(r["kill_reward"][1].get<int64_t>());
    std::printf("%-5d %-10s %-4d %-28s %-24s %-24s %-8lld %-12s %-18s %-22s %lld\n", r["level"].get<int>(),
                r["type"].get<std::string>().c_str(), r["main_level"].get<int>(), List(r["price_number"]).c_str(),
                List(r["price_attack"]).c_str(), List(r["price_health"]).c_str(),
                static_cast<long long>(r["price_recovery"].get<int64_t>()), kill.c_str(),
                List(r["enemy_attack"], 1).c_str(), List(r["enemy_health"], 1).c_str(),
                static_cast<long long>(r["daily_missions_reward"].get<int64_t>()));
  }
}
}  // namespace

int RunBalanceCommand(const std::vector<std::string>& args) {
  BalanceOptions o;
  try {
    o = ParseBalanceOptions(args);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "corvans balance: %s\n", e.what());
    return 2;
  }
  // Help is shown only after all the options have been parsed, so a wrong option beside --help
  // still ends with 2.
  if (o.help) {
    std::fputs(kBalanceUsage, stdout);
    return 0;
  }
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
  // The authored configuration names templates of every part of the game.
  RegisterAppTypes();
  try {
    Engine::AssetDatabase db(FindAssetsFolder(o.assets));
    // An external file may describe an object of another type; the cast then gives null, which the
    // next check reports with the file's name.
    std::shared_ptr<ConfigMain> main =
        o.config.empty() ? db.Load<ConfigMain>("configs/ConfigMain.json")
                         : std::dynamic_pointer_cast<ConfigMain>(db.LoadExternal(o.config));
    if (!main) throw Engine::DataError(o.config + ": not a Corvans.Configs.ConfigMain");
    // Only the two named variants need testing, since ParseBalanceOptions has refused every name
    // but these and main.
    const Engine::AssetRef<ConfigBalance>& balance =
        o.variant == "variant_a" ? main->BalanceVariantA : o.variant == "variant_b" ? main->BalanceVariantB : main->BalanceMain;
    const Engine::AssetRef<ConfigCommonLevels>& levels = o.order == "variant_b" ? main->LevelsVariantB : main->LevelsDefault;
    if (!balance) throw Engine::DataError("the configuration has no balance for " + o.variant);
    if (!levels) throw Engine::DataError("the configuration has no level order " + o.order);
    // The end is clipped to the order: with 20 levels, 15-40 shows 15 to 19. For 30-40 the last
    // index becomes 19, the loop does not run, and the empty result is reported below with exit
    // code 1.
    int last = o.last < 0 ? levels->Count() - 1 : std::min(o.last, levels->Count() - 1);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = o.first; i <= last; ++i) {
      // Row dereferences the level, so a gap in the order has to stop the command here.
      if (levels->At(i) == nullptr) throw Engine::DataError("level " + std::to_string(i) + " of the order is not set");
      rows.push_back(Row(*balance, *levels, i));
    }
    if (rows.empty()) {
      std::fprintf(stderr, "corvans balance: no level in that range (the order has %d)\n", levels->Count());
      return 1;
    }
    if (o.json) std::printf("%s\n", rows.dump(2).c_str());
    else PrintTable(rows, o.variant, o.order);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvans balance: %s\n", e.what());
    return 2;
  }
  return 0;
}

}  // namespace Corvans::App
