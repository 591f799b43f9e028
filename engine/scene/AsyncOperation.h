#pragma once
// Progress of an asynchronous scene load. The file is read and parsed on a worker thread;
// the switch happens at the start of a frame once it is parsed and activation is allowed. In a
// deterministic run (RuntimeOptions::deterministic) the parse counts as done in the frame after
// the request, which waits for it if need be, so the switch falls on the same frame every run.
#include <atomic>

namespace Engine {

class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  // While false the parsed scene waits (at progress 0.9) and the old scene keeps running.
  bool allowSceneActivation = true;

 private:
  friend class Runtime;
  friend class SceneManager;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
};

}  // namespace Engine
