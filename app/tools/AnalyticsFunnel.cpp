/*
 * Folds stored analytics events one by one into running totals. An event's session id, if it has
 * one, joins a set, so a repeated id counts once. Three event names go further: their JSON
 * parameters are parsed and added under the event's level, in a map that LevelOrder sorts.
 */
#include "app/tools/AnalyticsFunnel.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/analytics/EventStoreReader.h"

namespace Corvans::App {

namespace {
bool ReadFunnelInteger(const std::string& s, int64_t& n) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// A number as one service or another recorded it: an integer, or a text of one.
int64_t NumberOf(const nlohmann::json& v) {
  int64_t n = 0;
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) return static_cast<int64_t>(v.get<double>());
  if (v.is_string() && ReadFunnelInteger(v.get_ref<const std::string&>(), n)) return n;
  return 0;
}

std::string TextOf(const nlohmann::json& parameters, const char* key) {
  auto it = parameters.find(key);
  if (it == parameters.end()) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

// "2" sorts before "10", and the empty text before both. "07" and "7" are the same number, so the
// text decides and they stay two separate keys.
bool LevelOrder::operator()(const std::string& a, const std::string& b) const {
  int64_t x = 0, y = 0;
  const bool nx = ReadFunnelInteger(a, x);
  const bool ny = ReadFunnelInteger(b, y);
  if (nx != ny) return !nx;
  if (nx && x != y) return x < y;
  return a < b;
}

void AnalyticsFunnel::Add(const Platform::StoredEvent& event) {
  ++events;
  if (event.Session) sessions.insert(*event.Session);
  const bool start = event.Name == "game_start_level";
  const bool complete = event.Name == "game_complete_level";
  const bool currency = event.Name == "game_increase_currency";
  if (!start && !complete && !currency) return;
  // With exceptions off, malformed text gives a value that is no object, so such an event stays in
  // the event and session totals but touches no level.
  nlohmann::json parameters = nlohmann::json::parse(event.Parameters, nullptr, false);
  if (!parameters.is_object()) return;
  LevelFunnel& level = levels[TextOf(parameters, "level_number")];
  if (start) ++level.Started;
  if (complete) ++level.Completed;
  if (currency && TextOf(parameters, "currency_type") == "coins") {
    auto plus = parameters.find("currency_plus");
    if (plus != parameters.end()) level.Coins += NumberOf(*plus);
  }
}

}  // namespace Corvans::App
