/*
 * Loads the player's save from whichever of three record versions is on disk and then brings the
 * disk in line with the result. Read tries both binary versions before the JSON one and notes
 * which files were converted or could not be read. Settle works from those notes, so it needs the
 * Result of a Read of the same path. Loading and saving go through ToolSaver, while files are
 * moved and deleted through DiskWriter.
 */
#include "state/save/GameStateStore.h"

#include <algorithm>
#include <filesystem>

#include "core/persistence/ToolSaver.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeOf.h"
#include "platform/storage/DiskWriter.h"
#include "state/save/SaveMigration.h"

namespace Corvans::Data {

namespace {
using Plovex::Common::ToolSaver;

Plovex::Common::PlovexLogger& logger() {
  static Plovex::Common::PlovexLogger l("DataHelper", true);
  return l;
}

// As it will be once the queued saves are on disk.
bool Exists(const std::string& file) { return Platform::DiskWriter::Exists(file); }
}  // namespace

GameStateStore::Result GameStateStore::Read(const Configs::ConfigCommonLevels& levels) const {
  ToolSaver& saver = ToolSaver::Instance();
  Result r;
  // A null from Load does not tell a missing file from a broken one. The Exists test in the else
  // branch does, so a file goes into unreadable only if it is there.
  if (std::shared_ptr<DataGameState> oldest = saver.Load<DataGameState>(pathSaves_)) {
    r.state = std::make_unique<DataGameState3>(ConvertToVersion3(ConvertToVersion2(*oldest), levels));
    r.converted = true;
    r.source = Engine::TypeOf<DataGameState>().shortName;
    r.converted_files.push_back(ToolSaver::PathFor<DataGameState>(pathSaves_));
  } else if (Exists(ToolSaver::PathFor<DataGameState>(pathSaves_))) {
    r.unreadable.push_back(ToolSaver::PathFor<DataGameState>(pathSaves_));
  }
  // Tried even when the oldest version has loaded: with both files present the middle one wins,
  // overwriting state and source, and both files end up in converted_files.
  if (std::shared_ptr<DataGameState2> middle = saver.Load<DataGameState2>(pathSaves_)) {
    r.state = std::make_unique<DataGameState3>(ConvertToVersion3(*middle, levels));
    r.converted = true;
    r.source = Engine::TypeOf<DataGameState2>().shortName;
    r.converted_files.push_back(ToolSaver::PathFor<DataGameState2>(pathSaves_));
  } else if (Exists(ToolSaver::PathFor<DataGameState2>(pathSaves_))) {
    r.unreadable.push_back(ToolSaver::PathFor<DataGameState2>(pathSaves_));
  }
  // A converted state ends the reading here, so a JSON file beside it is not opened; Settle sets
  // that file aside when it is given a replacement.
  if (r.state) return r;
  if (std::shared_ptr<DataGameState3> current = saver.LoadJson<DataGameState3>(pathSaves_)) {
    r.state = std::make_unique<DataGameState3>(std::move(*current));
    r.source = Engine::TypeOf<DataGameState3>().shortName;
  } else if (Exists(ToolSaver::JsonPathFor<DataGameState3>(pathSaves_))) {
    r.unreadable.push_back(ToolSaver::JsonPathFor<DataGameState3>(pathSaves_));
  }
  return r;
}

void GameStateStore::Settle(const Result& loaded, const DataGameState3* replacement) const {
  for (const std::string& file : loaded.unreadable) {
    std::filesystem::path aside = Platform::DiskWriter::KeepAside(file, "unreadable");
    logger().LogError("the save " + file + " could not be read; kept as " + aside.string());
  }
  // Without a replacement the unreadable files have already been moved, but nothing is written and
  // the converted files stay for the next Read.
  if (replacement == nullptr) return;
  std::string json = ToolSaver::JsonPathFor<DataGameState3>(pathSaves_);
  bool jsonUnreadable = std::find(loaded.unreadable.begin(), loaded.unreadable.end(), json) != loaded.unreadable.end();
  if (loaded.converted && !jsonUnreadable && Exists(json)) {
    // The old file it comes from stays on disk until the converted record is: a kill in
    // between converts it again.
    std::filesystem::path aside = Platform::DiskWriter::KeepAside(json, "replaced");
    logger().LogError("an older save was converted over " + json + "; the old file is kept as " + aside.string());
  }
  ToolSaver::Instance().SaveToJson(pathSaves_, *replacement);
  // Only once the converted record is on disk; should that write fail they stay, to be
  // converted again.
  for (const std::string& file : loaded.converted_files) {
    Platform::DiskWriter::Retire(file, "converted", json);
    Platform::DiskWriter::Remove(file + ".json", json);
  }
}

}  // namespace Corvans::Data
