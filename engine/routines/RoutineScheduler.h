#pragma once
// Owns the running routines and resumes them once per frame, in the order they were started.
// It knows its hosts only through RoutineHost; when a routine ends is the host's business
// (the component lifecycle calls StopAll or StopOnDisable at the documented points).
// Routine states are recycled and coroutine frames pooled, so starting and finishing
// routines allocates nothing in steady state.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routines/RoutineHost.h"
#include "engine/routines/Task.h"

namespace Engine {

struct RoutineState {
  uint64_t id = 0;
  RoutineHost* host = nullptr;  // null for routines that belong to no host
  RoutineLifetime lifetime = RoutineLifetime::WhileHostEnabled;
  Task<> task;
  Waiter* waiter = nullptr;
  std::coroutine_handle<> resumePoint;
  bool done = false;
  bool running = false;
  bool cancelled = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. Returns its id (never 0).
  uint64_t Start(RoutineHost* host, Task<> task,
                 RoutineLifetime lifetime = RoutineLifetime::WhileHostEnabled);
  void Stop(uint64_t id);
  // Every routine of the host (it is destroyed, or its object left the active hierarchy).
  void StopAll(RoutineHost& host);
  // The host's routines that end with its disable; WhileHostActive ones keep running.
  void StopOnDisable(RoutineHost& host);
  void StopEverything();
  // The routines phase of the frame: resumes every routine whose wait is over.
  void ResumeReady();
  size_t Count() const;

 private:
  void Run(RoutineState& state);
  void Release(RoutineState& state);
  void StopWhere(RoutineHost& host, bool onlyOnDisable);
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> routines_;  // in start order
  std::vector<std::unique_ptr<RoutineState>> spare_;     // finished, kept for the next starts
  uint64_t nextId_ = 1;
  int resuming_ = 0;
};

}  // namespace Engine
