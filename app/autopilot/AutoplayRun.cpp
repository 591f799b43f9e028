/*
 * Runs the game with an autopilot as its driver, then sums up the play on stderr and, if asked, in
 * a JSON file.
 */
#include "app/autopilot/AutoplayRun.h"

#include <cstdio>
#include <fstream>

#include "app/GameRunner.h"
#include "app/autopilot/Autopilot.h"

namespace Corvans::App {

int RunAutoplay(const Options& options) {
  Autopilot::AutopilotSettings settings;
  settings.seed = options.seed.value_or(0);
  settings.levels = options.autoplayLevels;
  Autopilot::Autopilot pilot(settings);
  int code = RunGame(options, &pilot);
  const Autopilot::PlayReport& report = pilot.Report();
  if (report.frames > 0)
    std::fprintf(stderr, "corvans: the autopilot played %zu level(s) in %lld frames%s\n", report.levels.size(),
               report.frames, report.stopped.empty() ? "" : ", then closed the game");
  if (!options.autoplayReport.empty()) {
    std::ofstream out(options.autoplayReport, std::ios::binary | std::ios::trunc);
    out << report.ToJson() << '\n';
    out.close();
    // Tested after close, which flushes, so a late write failure such as a full disk counts too.
    if (!out) {
      std::fprintf(stderr, "corvans: no autoplay report written: cannot write '%s'\n", options.autoplayReport.c_str());
      // A failure of the run itself wins: 2 stays 2, while 0 becomes 1.
      if (code == 0) code = 1;
    }
  }
  return code;
}

}  // namespace Corvans::App
