// The fuzzers' seeds and dictionaries keep up with the records: every saved field's key is in
// the dictionary, and the seeds reach the sizes and depths where the decoders' limits are.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/data/TypeOf.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "state/StateTypes.h"
#include "state/data/DataGameState3.h"
#include "state/data/LegacyGameStates.h"
#include "state/data/RemoteConfigs.h"
#include "state/helpers/AppInfo.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFuzz = fs::path(CORVANS_SOURCE_DIR) / "fuzz";

// A file that can't be opened reads as an empty string, without an error. That is why the tests
// check a dictionary for being empty.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Walks the type descriptions rather than a saved sample, so fields of records inside lists are
// found even though no list holds an entry. The set folds together names that several records
// share. A record that contained itself would make this recursion endless.
void CollectKeys(const Engine::TypeInfo& type, std::set<std::string>& keys) {
  for (const Engine::FieldInfo& f : type.fields) {
    keys.insert(f.name);
    const Engine::ValueCodec* codec = f.codec;
    // A list codec has no record of its own, so its element's codec is looked at instead. One
    // level is unwrapped.
    if (codec->Element()) codec = codec->Element();
    if (const Engine::TypeInfo* record = codec->Record()) CollectKeys(*record, keys);
  }
}

// The deepest nesting of objects and arrays in a JSON text.
size_t Depth(const std::string& text) {
  // Counted from the characters with no recursion and no parser, so it also works on broken text
  // and on seeds nested thousands deep.
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" inside a string does not end it and brackets in
      // strings stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The depth is raised before it is compared: "[[]]" gives 1, then 2.
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The guard above keeps a stray closing bracket from wrapping the unsigned depth round to a
      // huge number.
      --depth;
    }
  }
  return deepest;
}

size_t LongestArray(const nlohmann::json& j) {
  // An object counts 0 itself but its values are still searched: {"a":[1,2,3],"b":[[1],[2]]} gives
  // 3.
  size_t longest = j.is_array() ? j.size() : 0;
  if (j.is_structured())
    for (const auto& v : j) longest = std::max(longest, LongestArray(v));
  return longest;
}

struct Corpus {
  size_t deepest = 0, longest = 0;
  std::vector<size_t> depths;
  explicit Corpus(const std::string& folder) {
    for (const auto& e : fs::directory_iterator(kFuzz / "corpus" / folder)) {
      std::string text = Read(e.path());
      depths.push_back(Depth(text));
      deepest = std::max(deepest, depths.back());
      // With exceptions off, malformed seeds come back as discarded. They still count for depth,
      // but not for length.
      nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
      // LongestArray recurses once per level, so very deep seeds are left out to protect the
      // test's own stack.
      if (!j.is_discarded() && Depth(text) < 100) longest = std::max(longest, LongestArray(j));
    }
  }
  // Both ends are included.
  bool HasDepthBetween(size_t low, size_t high) const {
    return std::any_of(depths.begin(), depths.end(), [&](size_t d) { return d >= low && d <= high; });
  }
};

}  // namespace

TEST(FuzzSeeds, TheRecordDictionaryNamesEverySavedField) {
  Corvans::RegisterStateTypes();
  std::set<std::string> keys;
  for (const Engine::TypeInfo* t :
       {&Engine::TypeOf<Corvans::Data::DataGameState3>(), &Engine::TypeOf<Corvans::Data::DataGameState2>(),
        &Engine::TypeOf<Corvans::Data::DataGameState>(), &Engine::TypeOf<Corvans::Helpers::AppInfo>(),
        &Engine::TypeOf<Corvans::Data::RemoteConfigs>()})
    CollectKeys(*t, keys);
  std::string dict = Read(kFuzz / "json_record.dict");
  // Stops here, as an empty dictionary would otherwise report each key separately.
  ASSERT_FALSE(dict.empty());
  // For Money the text searched for is "\"Money\":" with its quotes, backslashes and colon, so a
  // key can't pass by being part of a longer one.
  for (const std::string& k : keys) EXPECT_NE(dict.find("\"\\\"" + k + "\\\":\""), std::string::npos) << k;
  // Guards the loop above: if the walk found few or no keys, it would pass having checked almost
  // nothing.
  EXPECT_GT(keys.size(), 80u);
}

TEST(FuzzSeeds, TheSeedsReachTheSizesAndDepthsWhereTheLimitsAre) {
  Corpus records("json");
  EXPECT_GE(records.longest, 1000u) << "a seed with long lists";
  EXPECT_TRUE(records.HasDepthBetween(50, 64)) << "a seed nested just inside the save's depth bound";
  EXPECT_GT(records.deepest, 64u) << "and one beyond it";
  Corpus remote("remote");
  // The upper bound has one level more because Depth also counts the object around the values:
  // {"k":[]} is 2 deep.
  EXPECT_TRUE(remote.HasDepthBetween(2, Platform::RemoteConfigService::kMaxValueDepth + 1)) << "nested values";
  EXPECT_GT(remote.deepest, 10000u) << "and values deep enough to overflow a recursion";
  EXPECT_FALSE(Read(kFuzz / "remote_values.dict").empty());
}
