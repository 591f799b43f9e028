#pragma once
// Writes a recording as the run goes: the header when the run starts, then every device
// event it hears, each frame's clock (real-clock runs), state checkpoints and the end.
//
// Lines are gathered in a buffer made once and written out whole (every second of frames,
// and at the end), so a run that crashes leaves a recording that ends on a whole line, cut
// short where it stopped. Appending to the buffer allocates nothing in steady state; the
// writes go to the page cache and take microseconds. A failed write is kept, not thrown: the
// run goes on and the owner reports it at the end.
#include <cstdint>
#include <string>

#include "engine/input/DeviceEvent.h"
#include "engine/replay/Replay.h"

namespace Engine {

class ReplayWriter final : public DeviceListener {
 public:
  // Creates (or empties) the file; Failed() says whether that worked.
  explicit ReplayWriter(const std::string& path);
  ~ReplayWriter() override;
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  void Begin(const ReplayHeader& header);
  void OnDeviceEvent(long long frame, const DeviceEvent& event) override;
  void FrameTime(long long frame, int64_t micros);
  void Check(long long frame, uint64_t hash);
  // The last line; the file is complete once Flush() after it succeeds.
  void End(long long frames, uint64_t hash);
  // Writes what is buffered. False when this or an earlier write failed.
  bool Flush();

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  void Line(long long frame, const char* word);
  void EndLine();

  std::string path_;
  int fd_ = -1;
  std::string buffer_;
  std::string error_;
};

}  // namespace Engine
