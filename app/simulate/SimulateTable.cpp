/*
 * Sums up the runs of each level and writes the sums as a text table or as JSON. LevelRow works
 * its figures out from `runs` at each call and stores none of them, so a row may still gain runs
 * until it is formatted. Both formatters ask the same methods, which keeps the two outputs in
 * agreement. A level without runs gives zeros, not a division by zero.
 */
#include "app/simulate/SimulateTable.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace Corvans::App::Simulate {

int LevelRow::Wins() const {
  return static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const RunResult& r) { return r.won; }));
}

// Lost runs are left out, as their length says nothing about finishing. Won times of 10, 20 and 40
// give 20; 10, 20, 40 and 50 give (20 + 40) / 2 = 30.
double LevelRow::MedianSecondsToFinish() const {
  std::vector<double> times;
  for (const RunResult& r : runs)
    if (r.won) times.push_back(r.seconds);
  if (times.empty()) return -1;
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// The member pointer picks the field, so one loop serves deaths and revives; the overload below
// does the same for the money fields. Won and lost runs both count.
double LevelRow::MeanOf(int RunResult::*field) const {
  double sum = 0;
  for (const RunResult& r : runs) sum += r.*field;
  return runs.empty() ? 0 : sum / static_cast<double>(runs.size());
}

double LevelRow::MeanOf(long long RunResult::*field) const {
  double sum = 0;
  for (const RunResult& r : runs) sum += static_cast<double>(r.*field);
  return runs.empty() ? 0 : sum / static_cast<double>(runs.size());
}

std::map<std::string, int> LevelRow::LossReasons() const {
  // Keyed by the full text, so losses are grouped only when their reasons match exactly; the map
  // keeps them sorted.
  std::map<std::string, int> reasons;
  for (const RunResult& r : runs)
    if (!r.won) ++reasons[r.lossReason.empty() ? "lost" : r.lossReason];
  return reasons;
}

std::string FormatTable(const std::vector<LevelRow>& rows) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%5s  %-14s %4s %8s %11s %7s %8s %10s %10s\n", "level", "scene", "runs", "win rate",
                "median time", "deaths", "revives", "earned", "spent");
  out += line;
  for (const LevelRow& row : rows) {
    const double median = row.MedianSecondsToFinish();
    // Stays "-" when no run was won.
    char time[32] = "-";
    if (median >= 0) std::snprintf(time, sizeof time, "%.1f s", median);
    // 3 wins in 5 runs print as 60%, while FormatJson writes the fraction 0.6.
    const double rate = row.runs.empty() ? 0 : 100.0 * row.Wins() / static_cast<double>(row.runs.size());
    std::snprintf(line, sizeof line, "%5d  %-14s %4zu %7.0f%% %11s %7.1f %8.1f %10.0f %10.0f\n", row.level,
                  row.scene.c_str(), row.runs.size(), rate, time, row.MeanOf(&RunResult::deaths),
                  row.MeanOf(&RunResult::revives), row.MeanOf(&RunResult::moneyEarned),
                  row.MeanOf(&RunResult::moneySpent));
    out += line;
  }
  // Why the runs that were not won ended, so a table of losses says what to look at.
  for (const LevelRow& row : rows)
    for (const auto& [reason, count] : row.LossReasons()) {
      std::snprintf(line, sizeof line, "level %d: %d run(s) not won: %s\n", row.level, count, reason.c_str());
      out += line;
    }
  out += "deaths, revives, earned and spent are means per run; the median time is of the won runs\n";
  return out;
}

std::string FormatJson(const std::vector<LevelRow>& rows) {
  // ordered_json keeps the keys in the order they are added.
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelRow& row : rows) {
    nlohmann::ordered_json j;
    j["level"] = row.level;
    j["scene"] = row.scene;
    j["runs"] = row.runs.size();
    j["wins"] = row.Wins();
    j["win_rate"] = row.runs.empty() ? 0.0 : static_cast<double>(row.Wins()) / static_cast<double>(row.runs.size());
    const double median = row.MedianSecondsToFinish();
    // A missing median becomes null, since -1 would read as a time.
    j["median_seconds_to_finish"] = median >= 0 ? nlohmann::ordered_json(median) : nlohmann::ordered_json(nullptr);
    j["deaths"] = row.MeanOf(&RunResult::deaths);
    j["revives"] = row.MeanOf(&RunResult::revives);
    j["money_earned"] = row.MeanOf(&RunResult::moneyEarned);
    j["money_spent"] = row.MeanOf(&RunResult::moneySpent);
    nlohmann::ordered_json losses = nlohmann::ordered_json::object();
    for (const auto& [reason, count] : row.LossReasons()) losses[reason] = count;
    j["losses"] = std::move(losses);
    levels.push_back(std::move(j));
  }
  nlohmann::ordered_json root;
  root["levels"] = std::move(levels);
  return root.dump(2) + "\n";
}

}  // namespace Corvans::App::Simulate
