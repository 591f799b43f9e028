#pragma once
// Renders synthesised clips on one background thread, so that no frame waits for synthesis.
// The audio system of an engine with a sound device owns one. Queue() takes a clip (and keeps
// it alive until it is done); Collect(), which the audio system calls on the main thread every
// frame, hands the finished samples to their clips, so clips only ever change on the main
// thread. The worker reads nothing but the clip's authored fields. Going away, it finishes the
// clip being rendered (milliseconds) and drops the rest, which stay unprepared.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/WavFile.h"

namespace Engine {

class AudioClip;

class ClipWorker {
 public:
  ClipWorker();
  ~ClipWorker();
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  void Queue(std::shared_ptr<AudioClip> clip);
  // Main thread: clips whose samples are done become loaded (or failed, logged). Returns how
  // many; allocates nothing when none finished.
  size_t Collect();
  // Queued or being rendered, not yet collected.
  size_t Pending() const;
  // Blocks until everything queued is rendered (tests, and tools that want every sound now).
  void WaitIdle() const;

 private:
  struct Job {
    std::shared_ptr<AudioClip> clip;
    PcmData pcm;
    std::string error;
    bool ok = false;
  };
  void Run();

  mutable std::mutex mutex_;
  mutable std::condition_variable wake_, idle_;
  std::deque<Job> todo_;
  std::vector<Job> done_, collected_;
  size_t busy_ = 0;  // queued + rendering + done, not collected
  bool rendering_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace Engine
