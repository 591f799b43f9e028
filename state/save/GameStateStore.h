#pragma once
// Reading the save as the game does: the oldest binary version first, then the middle one
// (either is converted in memory), else the current JSON file. `Read` touches no file (tools
// use it). `Settle` is the game's, and only a game that saves calls it: it sets files that
// exist but cannot be read aside under a time-stamped name, and writes the record that
// replaces a converted or unreadable save.
//
// Settling keeps one complete save on disk at every instant, a kill at any step included: the
// converted record is written (atomically) before the old files it came from are retired,
// so until it is on disk the old file is still there to be converted again. A retired old
// file is deleted, or set aside when it cannot be deleted, so it is never converted again
// over newer progress. Every step goes through the disk worker, in this order.
#include <memory>
#include <string>
#include <vector>

#include "state/data/DataGameState3.h"

namespace Corvans::Configs {
class ConfigCommonLevels;
}

namespace Corvans::Data {

class GameStateStore {
 public:
  struct Result {
    std::unique_ptr<DataGameState3> state;  // null: nothing could be read
    bool converted = false;                  // made from an older version
    std::string source;                      // the record type it was read as
    std::vector<std::string> unreadable;     // files that exist but could not be read
    std::vector<std::string> converted_files;
  };

  explicit GameStateStore(std::string pathSaves) : pathSaves_(std::move(pathSaves)) {}

  Result Read(const Configs::ConfigCommonLevels& levels) const;
  // After a Read: unreadable files are set aside; then, with a replacement (the converted or
  // new record the game plays on), an existing JSON save that a conversion replaces is set
  // aside, the replacement is saved, and the converted old files are retired.
  void Settle(const Result& loaded, const DataGameState3* replacement) const;

  const std::string& PathSaves() const { return pathSaves_; }

 private:
  std::string pathSaves_;
};

}  // namespace Corvans::Data
