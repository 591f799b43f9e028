#pragma once
// Reading the save as the game does: the oldest binary version first, then the middle one
// (either is converted in memory), else the current JSON file. `Read` touches no file (tools
// use it); `Load` is the game's: it also deletes converted old files and keeps files that
// exist but cannot be read aside under a time-stamped name, so that starting over never
// destroys a save.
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
  // Read, then: converted old files deleted; unreadable files kept aside; and, when the
  // game is about to write a record that did not come from the JSON file (converted or new),
  // an existing JSON file kept aside first.
  Result Load(const Configs::ConfigCommonLevels& levels) const;

  const std::string& PathSaves() const { return pathSaves_; }

 private:
  std::string pathSaves_;
};

}  // namespace Corvans::Data
