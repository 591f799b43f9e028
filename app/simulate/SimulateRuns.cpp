/*
 * Turns a plan into one row of results per level by playing its runs in child processes, up to
 * plan.jobs at a time. RunPlan queues the runs, prepares a folder and starts a child for each,
 * then waits for one to end whenever no more can be started. Judge reads the ended run's folder,
 * and `finish` files the result and deletes that folder, so the reading has to come first. A run
 * that cannot be started becomes a lost one with its reason, and the others go on.
 */
#include "app/simulate/SimulateRuns.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/types.h>

#include "app/simulate/ChildProcess.h"

namespace Corvans::App::Simulate {

namespace {
constexpr int kFramesPerSecond = 60;  // the headless clock's

SaveSpec SpecOf(const SimulatePlan& plan, int level) {
  return {level, plan.variant, plan.order, plan.money, plan.hardCurrency};
}

// `row` indexes the result rows, so runs that end out of order still reach their own level;
// `folder` stays empty until the run is about to start.
struct Run {
  int row = 0;
  int level = 0;
  unsigned long long seed = 0;
  std::string folder;
};

std::string MakeTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/corvans-simulate-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

std::vector<std::string> ChildArgs(const SimulatePlan& plan, const Run& run, const std::string& scene) {
  // The time limit reaches the child as a frame count: 900 s makes 54000 frames.
  const long long frames = static_cast<long long>(plan.maxSeconds * kFramesPerSecond);
  return {"--headless",       "--autoplay",      "--autoplay-levels", "1",
          "--autoplay-report", run.folder + "/autoplay.json",
          "--data-dir",       run.folder + "/data", "--scene",      scene,
          "--seed",           std::to_string(run.seed), "--frames", std::to_string(frames),
          "--assets",         plan.assets,       "--log-level",       "warning"};
}

// The last lines of the child's log, for a run that failed.
std::string LogTail(const std::string& file) {
  // Keeps a single line, the last that is not empty, cut to its first 160 characters.
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last.size() > 160 ? last.substr(0, 160) : last;
}

// What the autopilot's report and the save say of a finished run.
RunResult Judge(const SimulatePlan& plan, const Run& run, int exitCode, const std::string& how) {
  RunResult r;
  r.level = run.level;
  std::ifstream in(run.folder + "/autoplay.json");
  // Parsed without exceptions: a missing or broken report gives a value that is no object, so the
  // figures stay 0 and levelEnded stays false.
  nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  bool levelEnded = false;
  if (report.is_object() && report["levels"].is_array() && !report["levels"].empty()) {
    const nlohmann::json& l = report["levels"][0];
    // 3600 frames make 60 s.
    r.seconds = l.value("frames", 0LL) / static_cast<double>(kFramesPerSecond);
    r.deaths = l.value("deaths", 0);
    r.revives = l.value("revives", 0);
    r.moneyEarned = l.value("money_earned", 0LL);
    r.moneySpent = l.value("money_spent", 0LL);
    levelEnded = report.value("stopped", std::string()) == "levels";
    if (levelEnded && l.value("outcome", std::string()) == "lost") {
      const std::string scene = l.value("scene", std::string());
      const bool bonus = scene.starts_with("Night") || scene.starts_with("Helicopter");
      r.lossReason = bonus ? "the mission failed" : "the squad fell and was not revived";
    }
  }
  const SaveSpec spec = SpecOf(plan, run.level);
  bool completed = false;
  long long money = 0;
  std::string error;
  // The save decides whether the level was won, not the report or the exit code: a child that
  // completed the level and then failed still counts as a win.
  if (!ReadOutcome(plan.assets, run.folder + "/data", spec, completed, money, error)) {
    r.lossReason = error;
    return r;
  }
  r.won = completed;
  if (r.won) return r;
  // A crash or error exit outweighs a reason taken from the report, and the time limit is named
  // only for a child that exited with 0.
  if (!how.empty() && exitCode != 0) {
    r.lossReason = how + ": " + LogTail(run.folder + "/log.txt");
  } else if (!levelEnded) {
    char text[96];
    std::snprintf(text, sizeof text, "did not end within %.0f s of simulated time", plan.maxSeconds);
    r.lossReason = text;
  } else if (r.lossReason.empty()) {
    r.lossReason = "left the level before winning it";
  }
  return r;
}
}  // namespace

std::vector<LevelRow> RunPlan(const SimulatePlan& plan, const std::function<void(int, int)>& progress) {
  std::vector<LevelRow> rows;
  std::vector<Run> queue;
  for (int level = plan.first; level <= plan.last; ++level) {
    LevelRow row;
    row.level = level;
    rows.push_back(row);
    for (int i = 0; i < plan.runs; ++i)
      queue.push_back({static_cast<int>(rows.size()) - 1, level, plan.seed + static_cast<unsigned long long>(i), {}});
  }
  const int total = static_cast<int>(queue.size());
  int done = 0;
  // Runs that failed before a child was started come through here too; an empty folder name
  // removes nothing.
  auto finish = [&](const Run& run, RunResult result) {
    rows[static_cast<size_t>(run.row)].runs.push_back(std::move(result));
    std::error_code ec;
    std::filesystem::remove_all(run.folder, ec);
    progress(++done, total);
  };
  std::map<pid_t, Run> running;
  size_t next = 0;
  progress(0, total);
  while (next < queue.size() || !running.empty()) {
    while (next < queue.size() && static_cast<int>(running.size()) < plan.jobs) {
      Run run = queue[next++];
      LevelInfo info;
      std::string error;
      RunResult failed;
      failed.level = run.level;
      const bool described = DescribeLevel(plan.assets, SpecOf(plan, run.level), info, error);
      // Set even on failure, since a scene missing from the build still has its name in `info`.
      rows[static_cast<size_t>(run.row)].scene = info.scene;
      if (!described) {
        failed.lossReason = error;
        finish(run, failed);
        continue;
      }
      run.folder = MakeTempFolder();
      std::error_code ec;
      if (run.folder.empty() || !std::filesystem::create_directory(run.folder + "/data", ec) ||
          !WritePreparedSave(plan.assets, run.folder + "/data", SpecOf(plan, run.level), error)) {
        failed.lossReason = "cannot prepare the data folder: " + (error.empty() ? ec.message() : error);
        finish(run, failed);
        continue;
      }
      const pid_t pid = StartChild(plan.program, ChildArgs(plan, run, info.scene), run.folder + "/log.txt", error);
      if (pid < 0) {
        failed.lossReason = error;
        finish(run, failed);
        continue;
      }
      running.emplace(pid, run);
    }
    // Empty when the last queued runs failed before starting a child; the loop condition then ends
    // the loop.
    if (running.empty()) continue;
    int exitCode = 0;
    std::string how;
    const pid_t pid = WaitChild(exitCode, how);
    auto it = running.find(pid);
    if (it == running.end()) {
      if (pid < 0) break;  // no child left to wait for
      continue;
    }
    // Copied, because erase destroys the entry.
    Run run = it->second;
    running.erase(it);
    finish(run, Judge(plan, run, exitCode, how));
  }
  return rows;
}

}  // namespace Corvans::App::Simulate
