/*
 * Chooses what the program does from its first argument. A known command word hands the rest of
 * the line to that command; anything else is parsed as options, which lead to the help text, an
 * autoplay run or the game. The chosen branch's result becomes the exit code, and a rejected
 * option gives 2.
 */
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/autopilot/AutoplayRun.h"
#include "app/tools/AnalyticsCommand.h"
#include "app/tools/AssetsCommand.h"
#include "app/tools/BalanceCommand.h"
#include "app/tools/SaveCommand.h"
#include "app/tools/SimulateCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The command word itself is dropped: "balance a b" passes on "a" and "b". The emptiness test
  // must come before args[0] is read.
  if (!args.empty() && args[0] == "balance") return Corvans::App::RunBalanceCommand({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "assets")
    return Corvans::App::RunAssetsCommand({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "save") return Corvans::App::RunSaveCommand({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "simulate")
    return Corvans::App::RunSimulateCommand({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "analytics")
    return Corvans::App::RunAnalyticsCommand({args.begin() + 1, args.end()});
  Corvans::App::Options options;
  try {
    options = Corvans::App::ParseOptions(args);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "corvans: %s\n", e.what());
    return 2;
  }
  if (options.help) {
    std::fputs(Corvans::App::UsageText(), stdout);
    return 0;
  }
  if (options.autoplay) return Corvans::App::RunAutoplay(options);
  return Corvans::App::RunGame(options);
}
