/*
 * Turns the command line into an assets check and its result into printed lines and an exit code.
 * The arguments are parsed first, and a fault in them or a root that is not a folder ends the
 * command with 2 before anything is loaded. After that the log is silenced, the types are
 * registered, CheckAssets runs, and notes come out before problems.
 */
#include "app/tools/AssetsCommand.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/AppTypes.h"
#include "app/GameRunner.h"
#include "app/tools/AssetsCheck.h"
#include "engine/core/Log.h"

namespace Corvans::App {

namespace {
const char* kAssetsUsage =
    "usage: corvans assets check [options]\n"
    "\n"
    "Loads every scene, template and configuration file of the assets folder and both level\n"
    "orders, and lists with file and object path: every broken reference, every level whose\n"
    "layout index is missing from its scene, every base that cannot be reached on its layout's\n"
    "navigation mesh from the respawn point before it, and every barrier without its carved\n"
    "obstacle, and every night or helicopter layout without the parts its mission looks up.\n"
    "Exit status: 0 nothing wrong, 1 problems found, 2 bad arguments.\n"
    "\n"
    "options:\n"
    "  --assets DIR   the authored assets folder\n"
    "  --help         show this text\n";

struct AssetsOptions {
  std::string assets;
  bool help = false;
};

// Throws std::invalid_argument on bad input, which RunAssetsCommand turns into exit code 2. A help
// flag in first place returns at once, but after "check" the loop goes on, so an unknown option
// behind it still fails.
AssetsOptions ParseAssetsOptions(const std::vector<std::string>& args) {
  AssetsOptions o;
  if (args.empty()) throw std::invalid_argument("expects a command: check (see corvans assets --help)");
  size_t i = 0;
  if (args[0] == "--help" || args[0] == "-h") {
    o.help = true;
    return o;
  }
  if (args[0] != "check")
    throw std::invalid_argument("unknown command '" + args[0] + "' (see corvans assets --help)");
  for (i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--assets") {
      if (i + 1 >= args.size() || args[i + 1].empty()) throw std::invalid_argument("--assets needs a folder");
      // Taking the value moves i past it, so the folder is not read as an option. If --assets is
      // repeated, the last one wins.
      o.assets = args[++i];
    } else {
      throw std::invalid_argument("unknown option '" + a + "' (see corvans assets --help)");
    }
  }
  return o;
}
}  // namespace

int RunAssetsCommand(const std::vector<std::string>& args) {
  AssetsOptions o;
  try {
    o = ParseAssetsOptions(args);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "corvans assets: %s\n", e.what());
    return 2;
  }
  if (o.help) {
    std::fputs(kAssetsUsage, stdout);
    return 0;
  }
  const std::filesystem::path root = FindAssetsFolder(o.assets);
  // With an error code, is_directory answers false for a missing or unreadable path instead of
  // throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    std::fprintf(stderr, "corvans assets: %s is not a folder\n", root.c_str());
    return 2;
  }
  // What the game logs while it is checked belongs to the report, not to the terminal.
  Engine::Log::SetStderrEnabled(false);
  // Warnings must still get through: the navigation check listens for the navigation's warnings as
  // well as for errors.
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
  RegisterAppTypes();
  AssetsReport report = CheckAssets(root);
  Engine::Log::SetStderrEnabled(true);
  for (const std::string& note : report.notes)
    std::printf("note: %s\n", note.c_str());
  for (const std::string& problem : report.problems)
    std::printf("problem: %s\n", problem.c_str());
  std::printf("%zu problem(s), %zu note(s) in %s\n", report.problems.size(), report.notes.size(),
              root.c_str());
  // Notes do not count: a run with 0 problems and 5 notes exits with 0.
  return report.problems.empty() ? 0 : 1;
}

}  // namespace Corvans::App
