#pragma once
// The designers' balance table: per level, how the autopilot's runs went.
#include <map>
#include <string>
#include <vector>

namespace Corvans::App::Simulate {

struct RunResult {
  int level = 0;
  bool won = false;
  double seconds = 0;  // simulated seconds the level took
  int deaths = 0;
  int revives = 0;
  long long moneyEarned = 0;
  long long moneySpent = 0;
  std::string lossReason;  // why a run that was not won ended
};

struct LevelRow {
  int level = 0;
  std::string scene;
  std::vector<RunResult> runs;

  int Wins() const;
  // Of the won runs; negative when none was won.
  double MedianSecondsToFinish() const;
  double MeanOf(int RunResult::*field) const;
  double MeanOf(long long RunResult::*field) const;
  std::map<std::string, int> LossReasons() const;
};

std::string FormatTable(const std::vector<LevelRow>& rows);
std::string FormatJson(const std::vector<LevelRow>& rows);

}  // namespace Corvans::App::Simulate
