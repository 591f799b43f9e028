#pragma once
// Plays a recording's device events back into the running engine: before each frame, that
// frame's events in their recorded order, down the road the device took (Input::Deliver),
// so the input system, the screen and the components get them as they got them then. After a
// frame with a recorded checkpoint the owner hands it the state hash to compare; the first
// checkpoint that differs is kept, to say where the replay parted from the recording.
#include <cstddef>
#include <cstdint>

#include "engine/replay/Replay.h"

namespace Engine {

class InputPlayer {
 public:
  // Keeps a reference: the replay outlives the player.
  explicit InputPlayer(const Replay& replay);

  // Delivers the events of `frame` (1 for the first frame), and any of earlier frames not yet
  // delivered. Needs an installed input system.
  void BeforeFrame(long long frame);

  bool CheckDue(long long frame) const;
  void Check(long long frame, uint64_t hash);

  // The first checkpoint whose state differed, with both hashes; frame -1 while all matched.
  long long PartedAt() const { return partedAt_; }
  uint64_t PartedHash() const { return partedHash_; }
  uint64_t RecordedHash() const { return recordedHash_; }

 private:
  const Replay& replay_;
  size_t nextEvent_ = 0;
  size_t nextCheck_ = 0;
  long long partedAt_ = -1;
  uint64_t partedHash_ = 0, recordedHash_ = 0;
};

}  // namespace Engine
