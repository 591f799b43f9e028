#pragma once
// The designers' funnel over stored events: how many analytics sessions there were, and per
// level how often it was started and completed and how many coins were earned on it.
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace Platform {
struct StoredEvent;
}

namespace Corvans::App {

struct LevelFunnel {
  int64_t Started = 0;    // "game_start_level"
  int64_t Completed = 0;  // "game_complete_level"
  int64_t Coins = 0;      // "currency_plus" of "game_increase_currency" in "coins"
};

// Level numbers in numeric order; texts that are no number (the empty one) first.
struct LevelOrder {
  bool operator()(const std::string& a, const std::string& b) const;
};

class AnalyticsFunnel {
 public:
  void Add(const Platform::StoredEvent& event);

  int64_t Events() const { return events; }
  size_t Sessions() const { return sessions.size(); }
  // By level number as the events carry it ("level_number"); events without a level under
  // the empty text.
  const std::map<std::string, LevelFunnel, LevelOrder>& Levels() const { return levels; }

 private:
  int64_t events = 0;
  std::set<int64_t> sessions;
  std::map<std::string, LevelFunnel, LevelOrder> levels;
};

}  // namespace Corvans::App
