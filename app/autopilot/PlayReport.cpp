/*
 * Turns a run's tallies into a single line of JSON, and reads the money counter's short text back
 * into a whole number.
 */
#include "app/autopilot/PlayReport.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace Corvans::App::Autopilot {

std::string PlayReport::ToJson() const {
  // The ordered variant keeps keys in the order they are added, so lines from different runs can
  // be compared as text.
  nlohmann::ordered_json j;
  j["seed"] = seed;
  j["frames"] = frames;
  j["stopped"] = stopped;
  nlohmann::ordered_json levelsJson = nlohmann::ordered_json::array();
  for (const PlayedLevel& l : levels) {
    levelsJson.push_back({{"scene", l.scene},
                          {"frames", l.frames},
                          {"outcome", l.outcome},
                          {"deaths", l.deaths},
                          {"revives", l.revives},
                          {"money_earned", l.moneyEarned},
                          {"money_spent", l.moneySpent},
                          {"upgrades_bought", l.upgradesBought},
                          {"improvements_taken", l.improvementsTaken},
                          {"abilities_fired", l.abilitiesFired}});
  }
  j["levels"] = std::move(levelsJson);
  return j.dump();
}

int64_t PlayReport::ParseMoney(const std::string& text) {
  // A scale of 0 means no point has been met; after one it is the weight of the next decimal.
  double value = 0, scale = 0;
  bool digits = false;
  int64_t suffix = 1;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      if (scale > 0) {
        value += (c - '0') * scale;
        scale /= 10;
      } else {
        value = value * 10 + (c - '0');
      }
    } else if (c == '.' && scale == 0) {
      scale = 0.1;
    } else if (c == ',' || c == ' ') {
      continue;  // thousands separators
    } else if (digits) {
      // "12.5K" arrives here with value 12.5 and returns 12500. A second point also lands here and
      // gives -1.
      switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'K': suffix = 1000; break;
        case 'M': suffix = 1000000; break;
        case 'B': suffix = 1000000000; break;
        case 'T': suffix = 1000000000000; break;
        default: return -1;
      }
      // Leaves the loop, so whatever follows the suffix is ignored.
      break;
    } else {
      return -1;
    }
  }
  if (!digits) return -1;
  // The added half rounds to the nearest whole, since the cast alone would cut 1249.9999 to 1249.
  return static_cast<int64_t>(value * static_cast<double>(suffix) + 0.5);
}

}  // namespace Corvans::App::Autopilot
