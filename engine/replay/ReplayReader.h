#pragma once
// Reads a recording (README.md), bounded: lines, events, frames, files and values all have
// limits (ReplayLimits), and anything else is refused with its line number. Nothing is
// trusted: data file names are plain names, numbers are finite and in range, frames never go
// back, and a real-clock recording has a clock reading for every frame it ran.
#include <istream>
#include <string>

#include "engine/replay/Replay.h"

namespace Engine {

struct ReplayReadResult {
  enum class Status { Ok, CannotOpen, OtherVersion, Malformed };
  Status status = Status::Ok;
  // "line 7: ..." for a malformed one; what differs for another version.
  std::string error;
  bool Ok() const { return status == Status::Ok; }
};

// `version` is this build's: a recording of another version (or another format) is refused
// as soon as its header says so, before the rest is read. Empty: any version.
ReplayReadResult ReadReplay(std::istream& in, const std::string& version, Replay& out);
ReplayReadResult ReadReplayFile(const std::string& path, const std::string& version, Replay& out);

}  // namespace Engine
