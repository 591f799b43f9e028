#pragma once
// The analytics class over the desktop's five services recording into a sink that keeps
// every record, with a temporary data folder for the preferences it keeps its state in.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsRecorders.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "services/analytics/Analytics.h"
#include "state/StateTypes.h"
#include "tests/support/TestSupport.h"

namespace AnalyticsTests {

struct Row {
  std::string service, name;
  nlohmann::ordered_json parameters;
  std::optional<int64_t> session;
};

struct RecordingSink : Platform::EventSink {
  std::vector<Row> rows;
  void Push(const Platform::EventRecord& r) override {
    rows.push_back({std::string(r.Service), std::string(r.Name), nlohmann::ordered_json::parse(r.Parameters), r.Session});
  }
};

struct AnalyticsWorld {
  TestSupport::TempDir data;
  RecordingSink sink;
  Platform::AnalyticsRecorders recorders{{&sink}};

  // `ownFolder` false: the caller already chose the data folder.
  explicit AnalyticsWorld(bool ownFolder = true) {
    Corvans::RegisterStateTypes();
    if (ownFolder) {
      Platform::DataFolder::SetPath(data.Path());
      Platform::Preferences::Reload();
    }
    recorders.Services().Metrics->Activate({"35010959-4cb9-4b6b-b872-ea7584a95830"});
    Corvans::Controllers::Analytics::UseServices(&recorders.Services());
  }
  ~AnalyticsWorld() { Corvans::Controllers::Analytics::UseServices(nullptr); }

  // Numbers the first session (whose milestone events are then dropped from the records).
  int StartSession() {
    const int n = Corvans::Controllers::Analytics::GetSessionId();
    sink.rows.clear();
    return n;
  }
  std::vector<Row> Take() {
    std::vector<Row> out;
    out.swap(sink.rows);
    return out;
  }
  // The names of what one service recorded, in order.
  std::vector<std::string> Names(const std::vector<Row>& rows, const std::string& service) const {
    std::vector<std::string> out;
    for (const Row& r : rows)
      if (r.service == service) out.push_back(r.name);
    return out;
  }
};

inline std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Moves a stored moment of the analytics bookkeeping `ms` into the past.
inline void Backdate(const std::string& key, int64_t ms) {
  const int64_t stored = std::stoll(Platform::Preferences::GetString(key));
  Platform::Preferences::SetString(key, std::to_string(stored - ms));
}

}  // namespace AnalyticsTests
