#pragma once
// The data folder in a recording. A run starts from what the folder holds (the save, the
// settings, the install record, the cached remote configuration), so a recording carries
// those files, and a replay plays in a folder of its own holding exactly them: never in the
// player's folder, whose progress it would overwrite.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/replay/Replay.h"

namespace Corvans::App {

// The files of `folder` a recording carries, by name: every regular file but the analytics
// event store (the game only writes it) and the temporary files of interrupted writes. Files
// the format cannot carry (a name that is not plain, over the size limits) are left out, each
// with a line in `warnings`.
std::vector<Engine::ReplayDataFile> DataFilesToRecord(const std::filesystem::path& folder,
                                                      std::vector<std::string>& warnings);

// A replay's data folder: the one asked for, which must be new or empty (its end state stays
// there to look at), or a temporary one, removed when this goes.
class ReplayDataFolder {
 public:
  ReplayDataFolder() = default;
  ~ReplayDataFolder();
  ReplayDataFolder(const ReplayDataFolder&) = delete;
  ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;

  // Makes the folder (`requested`, or a temporary one when empty) and writes the files in.
  // False with a one-line reason.
  bool Prepare(const std::string& requested, const std::vector<Engine::ReplayDataFile>& files, std::string& error);
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool temporary_ = false;
};

}  // namespace Corvans::App
