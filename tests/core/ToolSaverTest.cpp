// The persistence store: file names, JSON and MS-NRBF round trips, the failure
// rules, the cache, the fixtures of .NET's serializer loaded as the game loads them, and
// saves that survive a failed write.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/persistence/ToolSaver.h"
#include "engine/data/TypeBuilder.h"
#include "platform/nrbf/NrbfFormat.h"
#include "platform/storage/FileOps.h"
#include "platform/storage/DataFolder.h"
#include "tests/platform/LegacyRecords.h"
#include "tests/support/TestSupport.h"

using Plovex::Common::ToolSaver;
namespace fs = std::filesystem;

namespace {

// Has non-zero defaults of its own, so a nested record that was reset to its default can be told
// from one filled with zeros.
struct Inner {
  int32_t Count = 3;
  std::string Label = "inner";
  // Names the fields for the type description. These strings become the JSON keys, so renaming one
  // here makes older files lose that value on load.
  static void Describe(Engine::TypeBuilder<Inner>& t) {
    t.Field("Count", &Inner::Count).Field("Label", &Inner::Label);
  }
};

// A record with non-zero constructor defaults, to see which values a load keeps.
struct Progress {
  int64_t Money = 100;
  int32_t Level = 1;
  bool Sound = true;
  float Speed = 0.5f;
  std::string Name = "player";
  std::vector<int32_t> Levels{1, 2};
  Inner Nested;
  std::vector<Inner> Items;
  // Stored in JSON as its number: HEALTH is written as 1.
  Corvans::Configs::AbilityType Ability = Corvans::Configs::AbilityType::HEALTH;
  // The order of these calls is the order of keys in the JSON text, which a test below compares
  // character by character. The name is a full one with its namespaces, of which file names use
  // the last part.
  static void Describe(Engine::TypeBuilder<Progress>& t) {
    t.Name("Corvans.Data.Progress")
        .Field("Money", &Progress::Money)
        .Field("Level", &Progress::Level)
        .Field("Sound", &Progress::Sound)
        .Field("Speed", &Progress::Speed)
        .Field("Name", &Progress::Name)
        .Field("Levels", &Progress::Levels)
        .Field("Nested", &Progress::Nested)
        .Field("Items", &Progress::Items)
        .Field("Ability", &Progress::Ability);
  }
};

// Looks at the disk once every queued save has been made.
struct Store {
  // Built before the constructor body runs, which points the process-wide data folder at it. Two
  // stores alive at once would therefore share the folder of the later one.
  TestSupport::TempDir dir;
  ToolSaver saver;
  Store() { Platform::DataFolder::SetPath(dir.Path()); }
  std::string Read(const std::string& name) const {
    // Saves are queued, so the disk is looked at only after a flush. A failure still pending is
    // thrown from here, which is why tests that expect one flush by themselves first.
    ToolSaver::Flush();
    return dir.Read(name);
  }
  bool Exists(const std::string& name) const {
    ToolSaver::Flush();
    return fs::exists(dir.Path() / name);
  }
  // Counts whatever entries lie in the folder, so a leftover temporary file would be noticed too.
  size_t Files() const {
    ToolSaver::Flush();
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir.Path()), {}));
  }
};

// Reads in binary mode so the bytes arrive unchanged. A fixture that cannot be opened gives an
// empty string, and the failure then shows in the test that loads it.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(CORVANS_TEST_FIXTURES) + "/nrbf/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(ToolSaver, FileNamesAreTheFolderThePrefixAndTheShortTypeName) {
  Store s;
  std::string folder = Platform::DataFolder::PersistentDataPath();
  // The path is the folder, the prefix, an underscore and the type name: "/data" with AppInfo ends
  // in "/data_AppInfo". The JSON form adds ".json", so both forms of one record can lie side by
  // side.
  EXPECT_EQ(ToolSaver::PathFor<Legacy::RemoteConfigs>("/remote_config"),
            folder + "/remote_config_RemoteConfigs");
  EXPECT_EQ(ToolSaver::PathFor<Legacy::AppInfo>("/data"), folder + "/data_AppInfo");
  EXPECT_EQ(ToolSaver::JsonPathFor<Legacy::DataGameState2>("/saves"), folder + "/saves_DataGameState2.json");
  // This overload takes the type description at run time. Progress is registered as
  // "Corvans.Data.Progress", and just the last part reaches the file name.
  EXPECT_EQ(ToolSaver::JsonPathFor(std::string("/saves"), Engine::TypeOf<Progress>()),
            folder + "/saves_Progress.json");
}

TEST(ToolSaver, JsonIsCompactOrderedExactAndNeverNull) {
  Store s;
  Progress p;
  p.Money = 9'007'199'254'740'993;  // not representable as a double
  p.Name = "Jürgen \"J\" ✓";
  p.Items.push_back(Inner{7, ""});
  s.saver.SaveToJson("/saves", p);
  // Read flushes first, so this is the finished file and not a half-written one.
  std::string text = s.Read("saves_Progress.json");
  EXPECT_EQ(
      text,
      "{\"Money\":9007199254740993,\"Level\":1,\"Sound\":true,\"Speed\":0.5,\"Name\":\"Jürgen \\\"J\\\" ✓\","
      "\"Levels\":[1,2],\"Nested\":{\"Count\":3,\"Label\":\"inner\"},\"Items\":[{\"Count\":7,\"Label\":\"\"}]"
      ","
      "\"Ability\":1}");
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
  EXPECT_EQ(text.find("null"), std::string::npos);
  // Reading back shows that the 64-bit number and the quoted, non-ASCII name survive parsing as
  // well as writing.
  auto back = s.saver.LoadJson<Progress>("/saves");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Money, 9'007'199'254'740'993);
  EXPECT_EQ(back->Name, p.Name);
  ASSERT_EQ(back->Items.size(), 1u);
  EXPECT_EQ(back->Items[0].Count, 7);
}

TEST(ToolSaver, MissingKeysKeepDefaultsUnknownKeysAreSkippedNullsReadAsDefaults) {
  Store s;
  // The text starts with a byte-order mark, which loading accepts although saving does not write
  // one. It mixes a known key, an unknown nested one, and nulls for a string, a list, a record and
  // a list element.
  s.dir.Write(
      "saves_Progress.json",
      "\xEF\xBB\xBF{\"Level\":5,\"Unknown\":{\"deep\":[1,2,3]},\"Name\":null,\"Levels\":null,\"Nested\":null,"
      "\"Items\":[null,{\"Count\":2}]}");
  auto p = s.saver.LoadJson<Progress>("/saves");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Level, 5);
  EXPECT_EQ(p->Money, 100) << "a field missing from the file keeps its constructor default";
  EXPECT_TRUE(p->Sound);
  EXPECT_EQ(p->Name, "") << "a null string reads as empty";
  EXPECT_TRUE(p->Levels.empty()) << "a null list reads as empty";
  EXPECT_EQ(p->Nested.Count, 3) << "a null record reads as its default";
  // A null element keeps its place in the list: two entries are read, and the first is a default
  // Inner with Count 3 and Label "inner".
  ASSERT_EQ(p->Items.size(), 2u);
  EXPECT_EQ(p->Items[0].Label, "inner");
  EXPECT_EQ(p->Items[1].Count, 2);
  // Defaults apply per field, so an element that gives just Count still gets its default Label.
  EXPECT_EQ(p->Items[1].Label, "inner");
}

TEST(ToolSaver, FirstLaunchLoadsLogTheMissingFileAndGiveNothing) {
  Store s;
  TestSupport::LogCapture logs;
  EXPECT_EQ(s.saver.Load<Legacy::DataGameState2>("/saves"), nullptr);
  EXPECT_EQ(s.saver.LoadJson<Progress>("/saves"), nullptr);
  // One line per failed load: the first for the binary name, the second for the JSON name.
  ASSERT_EQ(logs.Count("Could not find file"), 2u);
  // The closing quote is part of the search, so it matches the binary name and not one that goes
  // on with ".json".
  int i = logs.IndexOf("saves_DataGameState2'");
  // The index is used on the next line, so a miss must stop the test here.
  ASSERT_GE(i, 0);
  EXPECT_EQ(logs.Lines()[i].level, Engine::LogLevel::Info);
  EXPECT_NE(logs.Lines()[i].text.find("[ToolSaver] : Could not find file '"), std::string::npos);
  EXPECT_TRUE(logs.Contains("saves_Progress.json'"));
}

TEST(ToolSaver, UnreadableFilesAreLoggedAndGiveNothing) {
  Store s;
  TestSupport::LogCapture logs;
  // The four cases are text that breaks off, a list where a record is expected, a string where a
  // number is expected, and a broken binary file. Each must give null and not a half-filled
  // record.
  s.dir.Write("saves_Progress.json", "{\"Money\": 12,");
  EXPECT_EQ(s.saver.LoadJson<Progress>("/saves"), nullptr);
  s.dir.Write("saves_Progress.json", "[1, 2]");
  EXPECT_EQ(s.saver.LoadJson<Progress>("/saves"), nullptr);
  s.dir.Write("saves_Progress.json", "{\"Money\": \"lots\"}");
  EXPECT_EQ(s.saver.LoadJson<Progress>("/saves"), nullptr);
  // The length is passed explicitly because the data begins with a zero byte; as a plain C string
  // it would be empty.
  s.dir.Write("saves_Progress", std::string("\x00\x01\x00\x00", 4));
  EXPECT_EQ(s.saver.Load<Progress>("/saves"), nullptr);
  // Four failed loads give four lines, so no failure is reported twice or passed over.
  EXPECT_EQ(logs.Count("[ToolSaver]"), 4u);
  for (const auto& line : logs.Lines())
    EXPECT_EQ(line.level, Engine::LogLevel::Info) << line.text;
}

TEST(ToolSaver, BinaryRoundTripAndAFileOfAnotherTypeIsRefused) {
  Store s;
  Legacy::RemoteConfigs rc;
  rc.ABSegment = "seg_9";
  rc.TutorialStartFirstBonusLevel = true;
  s.saver.Save("/remote_config", rc);
  auto back = s.saver.Load<Legacy::RemoteConfigs>("/remote_config");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ABSegment, "seg_9");
  EXPECT_TRUE(back->TutorialStartFirstBonusLevel);
  // The install record's file now holds a remote configuration.
  ToolSaver::Flush();
  // The copy works on the disk directly and goes around the store, so the flush has to come first;
  // otherwise the queued save might not be there yet.
  fs::copy_file(s.dir.Path() / "remote_config_RemoteConfigs", s.dir.Path() / "data_AppInfo");
  TestSupport::LogCapture logs;
  // The type recorded inside the file decides, not the file name: the path is the right one for
  // AppInfo, yet the load is refused.
  EXPECT_EQ(s.saver.Load<Legacy::AppInfo>("/data"), nullptr);
  EXPECT_TRUE(logs.Contains("holds a Corvans.Data.RemoteConfigs, not a Corvans.Helpers.AppInfo"))
      << logs.Lines().size();
}

TEST(ToolSaver, SaveToJsonRemovesTheBinaryFileOfTheSameTypeAndPrefix) {
  Store s;
  Legacy::AppInfo info;
  info.Device = "Pixel 3";
  s.saver.Save("/data", info);
  s.saver.Save("/other", info);
  ASSERT_TRUE(s.Exists("data_AppInfo"));
  // Both forms belong to the same prefix and type, so writing the JSON form retires the binary
  // one. A stale binary copy could otherwise be loaded later.
  s.saver.SaveToJson("/data", info);
  EXPECT_FALSE(s.Exists("data_AppInfo"));
  EXPECT_TRUE(s.Exists("data_AppInfo.json"));
  EXPECT_TRUE(s.Exists("other_AppInfo")) << "another prefix is not touched";
  s.saver.Delete<Legacy::AppInfo>("/data");
  // Delete covers the JSON form as well; the binary one was already gone at this point.
  EXPECT_FALSE(s.Exists("data_AppInfo.json"));
  s.saver.Delete<Legacy::AppInfo>("/data");  // nothing left: no error
  // What remains is other_AppInfo.
  EXPECT_EQ(s.Files(), 1u);
}

// Saves are made by the disk worker: a failure is logged as an error when it happens and
// raised by the next flush, never lost.
TEST(ToolSaver, FailedSavesAndDeletesAreLoggedAndRaisedByTheNextFlush) {
  Store s;
  Progress p;
  TestSupport::LogCapture logs;
  // Neither call throws here, since the work is just queued. The missing folder is not created for
  // them, so both writes fail on the worker.
  s.saver.Save("/no/such/folder", p);
  s.saver.SaveToJson("/no/such/folder", p);
  try {
    ToolSaver::Flush();
    ADD_FAILURE() << "the failed saves were not raised";
  } catch (const Platform::IoError& e) {
    // Two failures share one exception: the text names a path and counts the rest as "(and 1
    // more)".
    EXPECT_NE(std::string(e.what()).find("no/such/folder_Progress"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("(and 1 more)"), std::string::npos) << e.what();
  }
  EXPECT_EQ(logs.Count("DiskWriter : cannot create"), 2u);
  EXPECT_NO_THROW(ToolSaver::Flush()) << "each failure is raised once";

  // The inner folder keeps busy_Progress from being empty, so an attempt to remove it like a file
  // fails.
  fs::create_directories(s.dir.Path() / "busy_Progress" / "inside");  // a folder where the file would be
  s.saver.Delete<Progress>("/busy");
  EXPECT_THROW(ToolSaver::Flush(), Platform::IoError);
  // The JSON file is written first and the binary file removed second, so this flush raises an
  // error even though the new data is on disk.
  s.saver.SaveToJson("/busy", p);
  EXPECT_THROW(ToolSaver::Flush(), Platform::IoError) << "the binary file cannot be removed";
  EXPECT_TRUE(s.Exists("busy_Progress.json")) << "the new save was written before";
}

TEST(ToolSaver, WithTheCacheALoadAfterASaveIsTheVerySameObject) {
  Store s;
  s.saver.IsUseCash = true;
  auto info = std::make_shared<Legacy::AppInfo>();
  info->Device = "cached";
  s.saver.Save("/data", info);
  s.saver.Delete<Legacy::AppInfo>("/data");
  // Compares pointers, not contents: the cache hands back the caller's own object.
  EXPECT_EQ(s.saver.Load<Legacy::AppInfo>("/data"), info) << "even after the file was deleted";
  EXPECT_EQ(s.saver.Load<Legacy::AppInfo>("/elsewhere"), info) << "the cache is keyed by type alone";
  // A loaded record is not cached.
  s.saver.IsUseCash = false;
  Legacy::RemoteConfigs rc;
  rc.ABSegment = "one";
  // Saved with the cache off, so the record exists in the file alone. If the first load filled the
  // cache, the second would return the same pointer.
  s.saver.Save("/rc", rc);
  s.saver.IsUseCash = true;
  auto first = s.saver.Load<Legacy::RemoteConfigs>("/rc");
  auto second = s.saver.Load<Legacy::RemoteConfigs>("/rc");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
}

TEST(ToolSaver, WithTheCacheTheValueOverloadsKeepTheSavedRecordAsTheSharedOnesDo) {
  Store s;
  s.saver.IsUseCash = true;
  for (bool json : {false, true}) {
    // The parameter is a const reference, so these calls pick the value overloads, which do not
    // receive the owning pointer.
    auto save = [&](const Progress& p) { json ? s.saver.SaveToJson("/p", p) : s.saver.Save("/p", p); };
    auto load = [&] { return json ? s.saver.LoadJson<Progress>("/p") : s.saver.Load<Progress>("/p"); };
    auto record = std::make_shared<Progress>();
    // The shared overload puts this pointer in the cache. As the cache goes by type, the JSON
    // round also replaces what the binary round left there.
    json ? s.saver.SaveToJson("/p", record) : s.saver.Save("/p", record);
    record->Money = 7;
    save(*record);  // as a record's own Save() does, passing *this
    EXPECT_EQ(load(), record) << (json ? "json" : "binary") << ": still the object the caller saved";
    Progress onTheStack;
    onTheStack.Money = 9;
    save(onTheStack);
    auto cached = load();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->Money, 9) << "a record the store cannot share is cached as a copy";
    cached->Money = 11;
    // The cached copy now counts as the shared object: saving it by reference keeps the same
    // pointer and does not copy again.
    save(*cached);
    EXPECT_EQ(load(), cached);
  }
}

TEST(ToolSaver, LoadsTheFixturesOfDotNetsSerializerUnderTheGamesFileNames) {
  Store s;
  // The fixtures are placed under the names that Load builds from prefix and type, so the path
  // logic is tested along with the decoder.
  s.dir.Write("saves_DataGameState2", Fixture("gs2_basic.bin"));
  s.dir.Write("saves_DataGameState", Fixture("gs1_basic.bin"));
  s.dir.Write("remote_config_RemoteConfigs", Fixture("remote_config.bin"));
  s.dir.Write("data_AppInfo", Fixture("app_info.bin"));
  auto gs2 = s.saver.Load<Legacy::DataGameState2>("/saves");
  ASSERT_NE(gs2, nullptr);
  EXPECT_EQ(gs2->Money, 12345);
  EXPECT_EQ(gs2->LastLevelState.CorvanStates[1].KillCount, 3);
  auto gs1 = s.saver.Load<Legacy::DataGameState>("/saves");
  ASSERT_NE(gs1, nullptr);
  EXPECT_EQ(gs1->LevelAttack, 80);
  EXPECT_EQ(s.saver.Load<Legacy::RemoteConfigs>("/remote_config")->LevelsVariant, "variant_b");
  EXPECT_EQ(s.saver.Load<Legacy::AppInfo>("/data")->Region, "DE");
  // The migration pattern of the game state: read the old binary, write JSON, delete the old file.
  s.saver.SaveToJson("/saves", *gs2);
  EXPECT_FALSE(s.Exists("saves_DataGameState2"));
  auto json = s.saver.LoadJson<Legacy::DataGameState2>("/saves");
  ASSERT_NE(json, nullptr);
  // Comparing the encoded text covers the described fields at once, including those not checked by
  // hand above.
  EXPECT_EQ(ToolSaver::EncodeJson(Engine::TypeOf<Legacy::DataGameState2>(), json.get()),
            ToolSaver::EncodeJson(Engine::TypeOf<Legacy::DataGameState2>(), gs2.get()));
  EXPECT_EQ(json->AppClosedDateTime, gs2->AppClosedDateTime) << "a date-time survives JSON with its kind";
  // And the binary writer gives back the serializer's own bytes.
  s.saver.Save("/again", *gs2);
  // Byte equality is stricter than a round trip: a change in record order or numbering would fail
  // here even if the file still loaded.
  EXPECT_EQ(s.Read("again_DataGameState2"), Fixture("gs2_basic.bin"));
}

// The Part's SaveToJson deletes the old files before writing the new one; ours replaces the
// JSON file atomically and removes the binary file only after that. A write that fails
// part-way (an injected I/O error: tests run as root, so permissions would not stop it)
// is raised by the flush and leaves the previous save untouched.
TEST(ToolSaver, AWriteThatFailsPartWayLeavesThePreviousSaveIntact) {
  Store s;
  Progress before;
  before.Money = 4242;
  s.saver.SaveToJson("/saves", before);
  // Has to follow the JSON save, which would remove a binary file of the same prefix and type.
  s.saver.Save("/saves", Progress{});  // an older binary version beside it
  std::string saved = s.Read("saves_Progress.json");
  std::string binary = s.Read("saves_Progress");

  Progress after;
  after.Name = std::string(300 * 1024, 'x');  // several write chunks
  std::atomic<size_t> calls = 0;
  // The hook sees each file step. It ignores other steps and the notice after a write, lets the
  // first chunk through while nothing is written, and throws once some bytes are out. The counter
  // is atomic because the saves run on the disk worker.
  Platform::FileOps::SetHookForTests([&](const Platform::FileEvent& e) {
    if (e.step != Platform::FileStep::Write || e.done) return;
    ++calls;
    if (e.written > 0) throw std::runtime_error("No space left on device");
  });
  s.saver.SaveToJson("/saves", after);
  // The flush waits for the worker, so the hook may be taken away only after it; removed earlier,
  // the write could succeed.
  EXPECT_THROW(ToolSaver::Flush(), Platform::IoError);
  Platform::FileOps::SetHookForTests(nullptr);
  EXPECT_GE(calls, 2u) << "the failure came after part of the file was written";

  EXPECT_EQ(s.Read("saves_Progress.json"), saved);
  EXPECT_EQ(s.Read("saves_Progress"), binary) << "nothing is deleted before the new save is on disk";
  // The two files are the old JSON save and the binary one beside it.
  EXPECT_EQ(s.Files(), 2u) << "no temporary file is left behind";
  auto loaded = s.saver.LoadJson<Progress>("/saves");
  ASSERT_NE(loaded, nullptr);
  // 4242 differs from the default of 100, so this proves the old data was read and not a fresh
  // record.
  EXPECT_EQ(loaded->Money, 4242);

  s.saver.SaveToJson("/saves", after);  // and once the disk has room again
  EXPECT_EQ(s.saver.LoadJson<Progress>("/saves")->Name.size(), after.Name.size());
  // With the hook gone the save completes, and only now is the binary file removed.
  EXPECT_FALSE(s.Exists("saves_Progress"));
}
