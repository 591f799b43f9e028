// The MS-NRBF reader against files written by .NET's own BinaryFormatter (under Mono), field
// by field, and our writer against the same files.
#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfRecords.h"
#include "platform/nrbf/NrbfWriter.h"
#include "tests/platform/LegacyRecords.h"

using namespace Platform::Nrbf;

namespace {

// A missing file fails the test under its name but still returns an empty string, because a fatal
// ASSERT cannot be used in a function that returns a value. Binary mode keeps the bytes exactly as
// they are on disk.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(CORVANS_TEST_FIXTURES) + "/nrbf/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Engine::Json Expected(const std::string& name) {
  return Engine::Json::parse(Fixture(name + ".expected.json"));
}

// Goes through the same field description that the record reader is given, so a field missing from
// the description shows up as a size mismatch in ExpectSame.
template <class T>
Engine::Json AsJson(const T& record) {
  Engine::Json j;
  Engine::WriteContext ctx;
  Engine::TypeOf<T>().WriteFields(&record, j, ctx);
  return j;
}

const char* KindName(Platform::DateTimeKind k) {
  return k == Platform::DateTimeKind::Local ? "Local"
         : k == Platform::DateTimeKind::Utc ? "Utc"
                                            : "Unspecified";
}

// Every field of `expected` (the generator's values) against our record written as JSON.
void ExpectSame(const Engine::Json& expected, const Engine::Json& actual, const std::string& path) {
  // An object with this key describes one date, not a nested record. Our side holds the date as
  // text, so it is parsed back and then compared in each form the generator noted: ticks, kind,
  // ISO text, Unix seconds and raw bits.
  if (expected.is_object() && expected.contains("raw_int64_hex")) {
    ASSERT_TRUE(actual.is_string()) << path;
    Platform::DateTime dt;
    ASSERT_TRUE(Platform::DateTime::TryParseRoundTrip(actual.get<std::string>(), dt)) << path;
    EXPECT_EQ(dt.ticks, expected["ticks"].get<int64_t>()) << path;
    EXPECT_EQ(KindName(dt.kind), expected["kind"].get<std::string>()) << path;
    EXPECT_EQ(dt.ToIsoString(), expected["iso_local"].get<std::string>()) << path;
    EXPECT_EQ(dt.SecondsSinceUnixEpoch(), expected["unix_seconds_as_utc"].get<int64_t>()) << path;
    // Padded to 16 digits, so that raw values with leading zero digits still match the generator's
    // text.
    std::ostringstream hex;
    hex << "0x" << std::uppercase << std::hex << std::setw(16) << std::setfill('0') << dt.ToRaw();
    EXPECT_EQ(hex.str(), expected["raw_int64_hex"].get<std::string>()) << path;
    return;
  }
  if (expected.is_object()) {
    ASSERT_TRUE(actual.is_object()) << path;
    // Fatal on purpose: the loop below advances both iterators together and would run past the end
    // of the shorter object. It leaves only this call, so the caller goes on with the sibling
    // fields.
    ASSERT_EQ(actual.size(), expected.size()) << path << ": the record has other fields than the file";
    auto a = actual.begin();
    // Fields are paired by position, not looked up by name, so a swapped pair is reported even
    // when both values are right.
    for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
      EXPECT_EQ(a.key(), e.key()) << path << ": fields out of declaration order";
      ExpectSame(e.value(), a.value(), path + "." + e.key());
    }
    return;
  }
  if (expected.is_array()) {
    ASSERT_TRUE(actual.is_array()) << path;
    ASSERT_EQ(actual.size(), expected.size()) << path;
    for (size_t i = 0; i < expected.size(); ++i)
      ExpectSame(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
    return;
  }
  EXPECT_EQ(actual, expected) << path;
}

// Checks the file's size against the generator's note, reads it into a fresh record, compares
// every field with the expected JSON and returns the record, so that a test can also check single
// values through the C++ members.
template <class T>
T ReadFixture(const std::string& name) {
  std::string bytes = Fixture(name + ".bin");
  Engine::Json expected = Expected(name);
  EXPECT_EQ(bytes.size(), expected["size"].get<size_t>());
  T record;
  ReadRecord(bytes, Engine::TypeOf<T>(), &record);
  EXPECT_EQ(Engine::TypeOf<T>().fullName, expected["root_type"].get<std::string>());
  ExpectSame(expected["value"], AsJson(record), name);
  return record;
}

}  // namespace

TEST(NrbfFixtures, RemoteConfigDecodesToItsExpectedValues) {
  auto r = ReadFixture<Legacy::RemoteConfigs>("remote_config");
  EXPECT_EQ(r.ABSegment, "seg_1");
  EXPECT_EQ(r.BalanceVariant, "variant_a");
  EXPECT_EQ(r.LevelsVariant, "variant_b");
  EXPECT_TRUE(r.TutorialStartFirstBonusLevel);
}

TEST(NrbfFixtures, AppInfoDecodesWithAnEmptyStringKeptEmpty) {
  auto a = ReadFixture<Legacy::AppInfo>("app_info");
  EXPECT_EQ(a.Device, "Pixel 3");
  EXPECT_EQ(a.AppVersion, "1.29.3");
  EXPECT_EQ(a.idfa, "");
  EXPECT_EQ(a.adid, "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST(NrbfFixtures, GameState2DecodesFieldByField) {
  auto g = ReadFixture<Legacy::DataGameState2>("gs2_basic");
  EXPECT_EQ(g.Money, 12345);
  EXPECT_EQ(g.TotalMoney, 98765);
  ASSERT_EQ(g.CurrentBonusLevel.size(), 3u) << "a List's _size, not its capacity";
  EXPECT_EQ(g.CurrentBonusLevel[1], Corvans::Data::BonusLevelStatus::COMPLETED);
  EXPECT_EQ(g.AppClosedDateTime.kind, Platform::DateTimeKind::Local);
  EXPECT_EQ(g.AppClosedDateTime.ticks, 637504677770000000);
  EXPECT_EQ(g.CurrentLevelState.CorvanStates[0].SoldierId, 101);
  EXPECT_EQ(g.CurrentLevelState.AbilityIndexes[0].Type, Corvans::Configs::AbilityType::GRENADE);
  ASSERT_EQ(g.MissionsState.States.size(), 3u);
  EXPECT_EQ(g.MissionsState.States[2].Config.Type, Corvans::Missions::MissionType::USE_AIR_STRIKE);
  EXPECT_EQ(g.MissionsState.States[1].Config.Title, "Buy 5 soldiers");
  EXPECT_EQ(g.MissionsState.GenerationTime, 637503753770000000) << "64-bit integers exact";
  EXPECT_EQ(g.SkinsState.SkinStates[1].Id, 1);
  // The same moment as AppClosedDateTime above: its ticks count 100 ns from year 1, and
  // (637504677770000000 - 621355968000000000) / 10,000,000 = 1614870977.
  EXPECT_EQ(g.LastTimeMoneyCollect, 1614870977);
}

TEST(NrbfFixtures, GameState1DecodesWithItsAbilityLevels) {
  auto g = ReadFixture<Legacy::DataGameState>("gs1_basic");
  ASSERT_EQ(g.AbilityIndexes.size(), 2u);
  EXPECT_EQ(g.AbilityIndexes[1].Type, Corvans::Configs::AbilityType::HEALTH);
  EXPECT_EQ(g.AbilityIndexes[0].Level, 2);
  EXPECT_EQ(g.LastCorvanStates[0].KillCount, 1);
  EXPECT_EQ(g.MissionsState.NextMissionIndex, 7);
}

TEST(NrbfFixtures, TheTreeKeepsTheListLayoutLibrariesAndBoxedEnums) {
  // Looks at the parsed tree before any mapping. A member's position in the class description is
  // also its position in the object's values, and a reference is an id that Find resolves.
  Document doc = Read(Fixture("gs2_basic.bin"));
  const Object* root = doc.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->meta->name, "Corvans.Data.DataGameState2");
  EXPECT_EQ(doc.libraries.at(root->meta->libraryId), kGameLibrary);
  const Object* list = doc.Find(root->members[root->meta->FindMember("CurrentBonusLevel")].ref);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->meta->IsSystem());
  EXPECT_EQ(list->meta->memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
  const Object* items = doc.Find(list->members[0].ref);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->length, 4) << "_items is the capacity array";
  // Slot 3 lies past the three elements in use (0 to 2), yet it holds a box: an array of enums has
  // a value in every slot, spare ones included.
  const Object* box = doc.Find(items->At(3).ref);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->meta->name, "Corvans.Data.BonusLevelStatus");
  EXPECT_EQ(box->meta->memberNames[0], "value__");
  EXPECT_LT(box->id, 0) << "boxed value types carry negative ids";
}

// Our writer lays a record out exactly as .NET's serializer did: same records, same ids,
// same bytes. (Lists were filled by Add, so _version equals _size in these files.)
TEST(NrbfFixtures, OurWriterReproducesTheSerializersBytes) {
  // The record is passed by value only to give the lambda its type; reading the fixture fills it.
  // Whatever the reader drops or the writer orders differently changes the output, so this covers
  // both directions at once.
  auto check =
      [](auto record, const std::string& name) {
        using T = decltype(record);
        std::string original = Fixture(name + ".bin");
        ReadRecord(original, Engine::TypeOf<T>(), &record);
        std::string ours = WriteRecord(Engine::TypeOf<T>(), &record);
        EXPECT_EQ(ours.size(), original.size()) << name;
        // Compared as a bool, so that a failure does not print two binary strings. The mismatch
        // call takes both ends, so an output that is merely too short reports its own length as
        // the first difference.
        EXPECT_TRUE(ours == original)
            << name << ": first difference at byte "
            << std::distance(ours.begin(),
                             std::mismatch(ours.begin(), ours.end(), original.begin(), original.end()).first);
      };
  check(Legacy::RemoteConfigs{}, "remote_config");
  check(Legacy::AppInfo{}, "app_info");
  check(Legacy::DataGameState2{}, "gs2_basic");
  check(Legacy::DataGameState{}, "gs1_basic");
}
