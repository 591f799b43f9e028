/*
 * Makes a data folder whose save stands at a chosen level. The arguments are checked first, then
 * the folder is made and must be empty, then the level is described, and only after that is the
 * save written. Wrong arguments end with 2, and the failures reported after them with 1.
 */
#include "app/tools/SavePrepareCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/simulate/PreparedSave.h"
#include "engine/core/Log.h"

namespace Corvans::App {

namespace {
const char* kPrepareUsage =
    "usage: corvans save prepare --level N --data-dir DIR [options]\n"
    "\n"
    "Writes a new player's save moved on to level N (every level before it completed, N not\n"
    "begun) and the remote configuration's cache naming the variants, into DIR, which must\n"
    "hold no files yet: nothing is overwritten.\n"
    "\n"
    "options:\n"
    "  --level N        the level index in the level order (0 is the tutorial)\n"
    "  --data-dir DIR   the new data folder (made when missing)\n"
    "  --variant NAME   balance variant: main, variant_a or variant_b (default main)\n"
    "  --order NAME     level order: default or variant_b (default default)\n"
    "  --money N        the money the player holds (default: a new player's)\n"
    "  --hard-currency N  the hard currency he holds (default: a new player's)\n"
    "  --assets DIR     the authored assets folder\n"
    "  --help           show this text\n";
}  // namespace

int RunSavePrepareCommand(const std::vector<std::string>& args) {
  Simulate::SaveSpec spec;
  std::string dataDir, assets;
  // Remembers that --level was given; the number cannot tell, because 0 is a level as well.
  bool level = false;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      auto value = [&]() -> const std::string& {
        if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
        return args[++i];
      };
      if (a == "--help" || a == "-h") {
        std::fputs(kPrepareUsage, stdout);
        return 0;
      } else if (a == "--level") {
        const std::string& v = value();
        // Parses straight into the spec, and the text must be used up: "12a" stops at the "a" and
        // is refused.
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), spec.level);
        if (ec != std::errc() || p != v.data() + v.size() || spec.level < 0)
          throw std::invalid_argument("--level expects a level index, got '" + v + "'");
        level = true;
      } else if (a == "--data-dir") dataDir = DataDirValue(a, value());
      else if (a == "--variant") spec.variant = value();
      else if (a == "--order") spec.order = value();
      else if (a == "--money" || a == "--hard-currency") {
        const std::string& v = value();
        // A long long can hold numbers above the limit, so 3000000000 is parsed and then refused
        // by the range test. The limit of 2000000000 also fits a 32-bit int, so the cast for the
        // hard currency below loses nothing.
        long long n = -1;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || p != v.data() + v.size() || n < 0 || n > 2000000000)
          throw std::invalid_argument(a + " expects a whole number from 0 to 2000000000, got '" + v + "'");
        if (a == "--money")
          spec.money = n;
        else
          spec.hardCurrency = static_cast<int>(n);
      } else if (a == "--assets")
        assets = value();
      else throw std::invalid_argument("unknown option '" + a + "' (see corvans save prepare --help)");
    }
    // Checked after the loop so that the options may come in any order. --help returns from inside
    // the loop and so does not need these two.
    if (!level || dataDir.empty()) throw std::invalid_argument("--level and --data-dir are needed");
    if (spec.variant != "main" && spec.variant != "variant_a" && spec.variant != "variant_b")
      throw std::invalid_argument("--variant expects main, variant_a or variant_b, got '" + spec.variant + "'");
    if (spec.order != "default" && spec.order != "variant_b")
      throw std::invalid_argument("--order expects default or variant_b, got '" + spec.order + "'");
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "corvans save prepare: %s\n", e.what());
    return 2;
  }
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
  RegisterAppTypes();
  std::error_code ec;
  // A folder that already exists is no error here; whether it may be used is decided by the empty
  // test below.
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir)) {
    std::fprintf(stderr, "corvans save prepare: cannot make the folder '%s'\n", dataDir.c_str());
    return 1;
  }
  // With an error code passed, is_empty answers false when the folder cannot be read, so that case
  // is refused too rather than written into.
  if (!std::filesystem::is_empty(dataDir, ec)) {
    std::fprintf(stderr, "corvans save prepare: '%s' is not empty; nothing was written\n", dataDir.c_str());
    return 1;
  }
  std::string error;
  Simulate::LevelInfo info;
  // The order matters: if the level cannot be described, the second call is skipped and no save is
  // written, though the folder made above remains. Whichever call fails leaves its reason in
  // error, and info supplies the scene name for the closing message.
  if (!Simulate::DescribeLevel(FindAssetsFolder(assets), spec, info, error) ||
      !Simulate::WritePreparedSave(FindAssetsFolder(assets), dataDir, spec, error)) {
    std::fprintf(stderr, "corvans save prepare: %s\n", error.c_str());
    return 1;
  }
  std::printf("level %d (scene %s) prepared in %s\n", spec.level, info.scene.c_str(), dataDir.c_str());
  return 0;
}

}  // namespace Corvans::App
