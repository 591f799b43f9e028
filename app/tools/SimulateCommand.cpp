/*
 * Turns the command line into a SimulatePlan, has RunPlan play it, and prints the resulting rows
 * as a table or JSON. Options are checked as they are read, so a wrong one stops the command
 * before any run starts. The plan also carries the assets folder and the path of this program,
 * which is needed because the runs are processes of their own. Progress goes to stderr and the
 * result to stdout, so the result can be redirected by itself.
 */
#include "app/tools/SimulateCommand.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

#include "app/AppTypes.h"
#include "app/GameRunner.h"
#include "app/simulate/ChildProcess.h"
#include "app/simulate/SimulateRuns.h"
#include "engine/core/Log.h"

namespace Corvans::App {

namespace {
const char* kSimulateUsage =
    "usage: corvans simulate [options]\n"
    "\n"
    "The autopilot plays each level of a range headless, several runs each, every run in a\n"
    "temporary data folder of its own starting from a save standing at that level, and prints\n"
    "per level: the win rate, the median time to finish (simulated seconds, of the won runs),\n"
    "and per run the squad's deaths, revives, and the money earned and spent. A run still going\n"
    "after --max-seconds of simulated time counts as a loss, with its reason. A progress bar\n"
    "goes to stderr.\n"
    "\n"
    "options:\n"
    "  --levels A-B       level indexes A to B of the level order (or a single index A; default 1)\n"
    "  --runs N           runs per level (default 5); run r plays with seed --seed + r\n"
    "  --variant NAME     balance variant: main, variant_a or variant_b (default main)\n"
    "  --order NAME       level order: default or variant_b (default default)\n"
    "  --jobs N           runs at once, each its own process (default 1)\n"
    "  --seed N           the first run's seed (default 1)\n"
    "  --money N          money each run starts with (default: a new player's); a player who\n"
    "                     won the levels before arrives with what he kept of their rewards\n"
    "  --hard-currency N  hard currency each run starts with (default: a new player's)\n"
    "  --max-seconds S    simulated seconds a run may take (default 900)\n"
    "  --assets DIR       the authored assets folder\n"
    "  --json             the table as JSON\n"
    "  --help             show this text\n";

// Both limits are included. Text after the number is refused, and so is a number too large for an
// int: from_chars reports 3000000000 as out of range before the limits are compared.
int ParseSimulateNumber(const std::string& option, const std::string& text, int min, int max) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || v < min || v > max)
    throw std::invalid_argument(option + " expects a whole number from " + std::to_string(min) + " to " +
                                std::to_string(max) + ", got '" + text + "'");
  return v;
}

// Bars of 30 characters, redrawn in place; a terminal sees it move, a log sees each step.
void ShowProgress(int done, int total) {
  // Integer division rounds down: 3 of 20 runs give 90 / 20 = 4 marks and 26 dots, and the bar is
  // full only when done reaches total. A total of 0 shows a full bar instead of dividing by zero.
  const int width = 30, filled = total > 0 ? done * width / total : width;
  // The carriage return goes back to the start of the line, so each call draws over the last. The
  // precision arguments cut both strings to length; they have to be at least width characters
  // long, so a wider bar needs longer strings.
  std::fprintf(stderr, "\rsimulate [%.*s%.*s] %d/%d runs", filled, "##############################", width - filled,
               "..............................", done, total);
  // The line is ended only with the last run; until then the next call has to find the cursor on
  // the same line.
  if (done == total) std::fputc('\n', stderr);
  std::fflush(stderr);
}
}  // namespace

int RunSimulateCommand(const std::vector<std::string>& args) {
  Simulate::SimulatePlan plan;
  std::string assets;
  bool json = false;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      // Steps i onto the option's value, so the loop goes on with the word after it; an option at
      // the very end has no value and is refused.
      auto value = [&]() -> const std::string& {
        if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
        return args[++i];
      };
      if (a == "--help" || a == "-h") {
        std::fputs(kSimulateUsage, stdout);
        return 0;
      } else if (a == "--levels") {
        const std::string& v = value();
        // "2-5" gives 2 and 5, and "4" gives 4 for both ends. The limit of 100000 only bounds the
        // number typed; the length of the level order is not looked at here.
        const size_t dash = v.find('-');
        plan.first = ParseSimulateNumber(a, v.substr(0, dash), 0, 100000);
        plan.last = dash == std::string::npos ? plan.first : ParseSimulateNumber(a, v.substr(dash + 1), 0, 100000);
        if (plan.last < plan.first) throw std::invalid_argument("--levels range is empty: " + v);
      } else if (a == "--runs") plan.runs = ParseSimulateNumber(a, value(), 1, 10000);
      else if (a == "--jobs") plan.jobs = ParseSimulateNumber(a, value(), 1, 256);
      else if (a == "--seed") plan.seed = static_cast<unsigned long long>(ParseSimulateNumber(a, value(), 0, 2000000000));
      else if (a == "--money")
        plan.money = ParseSimulateNumber(a, value(), 0, 2000000000);
      else if (a == "--hard-currency")
        plan.hardCurrency = ParseSimulateNumber(a, value(), 0, 2000000000);
      else if (a == "--max-seconds") plan.maxSeconds = ParseSimulateNumber(a, value(), 1, 86400);
      else if (a == "--assets") assets = value();
      else if (a == "--json") json = true;
      else if (a == "--variant") {
        plan.variant = value();
        if (plan.variant != "main" && plan.variant != "variant_a" && plan.variant != "variant_b")
          throw std::invalid_argument("--variant expects main, variant_a or variant_b, got '" + plan.variant + "'");
      } else if (a == "--order") {
        plan.order = value();
        if (plan.order != "default" && plan.order != "variant_b")
          throw std::invalid_argument("--order expects default or variant_b, got '" + plan.order + "'");
      } else {
        throw std::invalid_argument("unknown option '" + a + "' (see corvans simulate --help)");
      }
    }
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "corvans simulate: %s\n", e.what());
    return 2;
  }
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
  RegisterAppTypes();
  plan.assets = FindAssetsFolder(assets);
  // Without this path no run could be started, so an empty one ends the command before the plan is
  // begun.
  plan.program = Simulate::SelfExecutable();
  if (plan.program.empty()) {
    std::fprintf(stderr, "corvans simulate: cannot find this program's own file to start its runs\n");
    return 1;
  }
  // ShowProgress is handed over as a callback taking the runs done and the total.
  const std::vector<Simulate::LevelRow> rows = Simulate::RunPlan(plan, ShowProgress);
  const std::string out = json ? Simulate::FormatJson(rows) : Simulate::FormatTable(rows);
  // Written by length and exactly as formatted; no line end is added here.
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Lost runs are a result, not a failure: the exit code is 0 whatever the win rates are.
  return 0;
}

}  // namespace Corvans::App
