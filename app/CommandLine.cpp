/*
 * Turns the program's arguments into an Options value in one pass from left to right, then checks
 * the combinations that only the whole set can show. Small helpers convert and check single
 * values, and a bad one throws with the option's name in the message, so a caller gets either a
 * complete Options or a reason. Options that were not given keep the defaults of the struct, and
 * RunGame reads several of those, such as an empty string or -1, as "not given". When an option is
 * repeated, the last value stands.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace Corvans::App {

namespace {
// The whole text must be the number. from_chars skips no spaces and takes no plus sign, and "60s"
// stops it before the end, so the pointer check rejects that. Empty text and values too large for
// T come back as an error code. With an unsigned T a minus sign is an error too, so "-1" never
// wraps round to a huge seed.
template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size())
    throw std::invalid_argument(option + " expects a whole number, got '" + text + "'");
  return value;
}

// An empty name must not get through: for these options an empty string in Options means that the
// option was not given, so the run would go on without its recording, replay or report.
std::string FileValue(const std::string& option, const std::string& text) {
  if (text.empty()) throw std::invalid_argument(option + " needs a file, got an empty name");
  return text;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
// the height, which ParseNumber rejects. Both sides are checked before either is stored, so a bad
// size leaves the options as they were.
void ParseWindowSize(const std::string& option, const std::string& text, Options& o) {
  size_t x = text.find('x');
  if (x == std::string::npos)
    throw std::invalid_argument(option + " expects WIDTHxHEIGHT, got '" + text + "'");
  int w = ParseNumber<int>(option, text.substr(0, x));
  int h = ParseNumber<int>(option, text.substr(x + 1));
  if (w < 160 || h < 160 || w > 8192 || h > 8192)
    throw std::invalid_argument(option + " expects a size from 160x160 to 8192x8192, got '" + text + "'");
  o.windowWidth = w;
  o.windowHeight = h;
}
}  // namespace

std::string DataDirValue(const std::string& option, const std::string& text) {
  // An empty folder name would fall back to the player's own data folder.
  if (text.empty()) throw std::invalid_argument(option + " needs a folder, got an empty name");
  return text;
}

// One string literal, so the pointer stays valid for the whole run. The defaults and ranges in the
// text are written by hand and must change together with Options and the checks in ParseOptions.
const char* UsageText() {
  return "usage: corvans [options]\n"
         "       corvans balance [options]   (the balance per level; see corvans balance --help)\n"
         "       corvans save show [options] (the saved game state; see corvans save --help)\n"
         "       corvans analytics [options] (the stored analytics events; see corvans analytics --help)\n"
         "       corvans assets check [options] (the authored content checked; see corvans assets --help)\n"
         "       corvans simulate [options]  (the autopilot over a range of levels; see corvans simulate --help)\n"
         "\n"
         "Plays Corvans in a window. Without a display (or with --headless) the game runs without\n"
         "a window or sound on a simulated clock of fixed 1/60 s frames, as fast as the machine\n"
         "allows.\n"
         "\n"
         "options:\n"
         "  --headless          no window or sound; simulated clock\n"
         "  --frames N          stop after N frames\n"
         "  --seed N            seed of the random source (headless default 0)\n"
         "  --data-dir DIR      folder for saves and preferences\n"
         "                      (default $XDG_DATA_HOME/corvans, else ~/.local/share/corvans)\n"
         "  --scene NAME|INDEX  start at this scene of the build list instead of index 0\n"
         "  --assets DIR        the authored assets folder\n"
         "  --log-level LEVEL   debug, info, warning, error or none (default info)\n"
         "  --stats             print frame statistics at exit\n"
         "  --screenshot FILE   write the last frame to FILE as a PNG (needs a window)\n"
         "  --render-scale S    draw the scene at S times the window's resolution, 0.25 to 1\n"
         "                      (e.g. 0.75 on slow machines; the interface stays sharp)\n"
         "  --debug-draw        show the debug layer (colliders, contacts, navigation) from the\n"
         "                      start; F3 shows and hides it in the window\n"
         "  --debug-dump FILE   write the debug layer of the last frame as text (- for stdout)\n"
         "  --hash-every N      print \"frame F hash H\" (the state hash) to stdout every N frames,\n"
         "                      to compare two runs frame by frame\n"
         "  --window WxH        the window's size (default 1280x720; 540x1170 is a phone held upright)\n"
         "  --record FILE       record the run (seed, data folder, every input and window event,\n"
         "                      the clock) to FILE; recorded runs are offline\n"
         "  --replay FILE       play a recording back, headless or in the window, in a temporary\n"
         "                      data folder (or a new or empty --data-dir), and say whether it\n"
         "                      ended in the recorded state; --frames N stops it early\n"
         "  --autoplay          the autopilot plays, as a player would: it taps the buttons and\n"
         "                      drags the joystick; its choices follow --seed\n"
         "  --autoplay-levels N it closes the game after N levels ended (at the map, or at once)\n"
         "  --autoplay-report FILE  what it saw of each level, as one line of JSON, at exit\n"
         "  --help              show this text\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves the loop's index past it, so a branch must call this just
    // once. The argument is taken as it stands even when it starts with a dash, which lets
    // "--debug-dump -" name stdout. The name in `a` stays right after the step, because it refers
    // to the element and not to the index.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    // Help does not end the parsing: a bad option after it still throws.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--stats") o.stats = true;
    else if (a == "--frames") {
      o.frames = ParseNumber<long long>(a, value());
      // A negative count would read as the default -1, which means no limit. Zero is allowed and
      // runs no frames.
      if (o.frames < 0) throw std::invalid_argument("--frames must not be negative");
    } else if (a == "--seed") o.seed = ParseNumber<uint64_t>(a, value());
    else if (a == "--data-dir") o.dataDir = DataDirValue(a, value());
    else if (a == "--scene") o.scene = value();
    else if (a == "--assets") o.assetsDir = value();
    else if (a == "--screenshot") o.screenshot = value();
    else if (a == "--window") ParseWindowSize(a, value(), o);
    else if (a == "--debug-draw") o.debugDraw = true;
    else if (a == "--debug-dump") o.debugDump = value();
    else if (a == "--record") o.record = FileValue(a, value());
    else if (a == "--replay") o.replay = FileValue(a, value());
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--autoplay-levels") {
      o.autoplayLevels = ParseNumber<int>(a, value());
      // The check after the loop takes a value above zero as the sign that this option was given.
      if (o.autoplayLevels <= 0) throw std::invalid_argument("--autoplay-levels expects a positive number of levels");
    } else if (a == "--autoplay-report") o.autoplayReport = FileValue(a, value());
    else if (a == "--hash-every") {
      o.hashEvery = ParseNumber<long long>(a, value());
      if (o.hashEvery <= 0) throw std::invalid_argument("--hash-every expects a positive number of frames");
    } else if (a == "--render-scale") {
      const std::string& v = value();
      float scale = 0;
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), scale);
      // The range is tested in the negated form because from_chars also reads "nan", for which
      // every comparison is false; testing for too small or too large would let it through.
      if (ec != std::errc() || ptr != v.data() + v.size() || !(scale >= 0.25f && scale <= 1))
        throw std::invalid_argument("--render-scale expects a number from 0.25 to 1, got '" + v + "'");
      o.renderScale = scale;
    } else if (a == "--log-level") {
      const std::string& v = value();
      if (!Engine::Log::ParseLevel(v, o.logLevel))
        throw std::invalid_argument("--log-level expects debug, info, warning, error or none, got '" + v + "'");
    } else {
      throw std::invalid_argument("unknown option '" + a + "' (see --help)");
    }
  }
  // Tested once all arguments are read, so the order does not matter: "--autoplay-levels 3
  // --autoplay" is accepted.
  if ((o.autoplayLevels > 0 || !o.autoplayReport.empty()) && !o.autoplay)
    throw std::invalid_argument("--autoplay-levels and --autoplay-report need --autoplay");
  if (!o.replay.empty()) {
    // The recording already holds the autopilot's touches; playing on top would add others.
    if (o.autoplay) throw std::invalid_argument("--autoplay and --replay cannot be used together");
    // A replay starts where its recording did; nothing may change that.
    if (!o.record.empty()) throw std::invalid_argument("--record and --replay cannot be used together");
    // This asks whether a seed was given, not what it is, so "--seed 0" is refused as well.
    // RunGame would use the recording's seed anyway and silently ignore this one.
    if (o.seed) throw std::invalid_argument("--replay takes its seed from the recording; leave out --seed");
    if (!o.scene.empty()) throw std::invalid_argument("--replay starts in the recording's scene; leave out --scene");
  }
  return o;
}

}  // namespace Corvans::App
