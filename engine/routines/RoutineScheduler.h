#pragma once
// Owns the running routines and resumes them once per frame, in the order they were started.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routines/Task.h"
#include "engine/scene/Object.h"

namespace Engine {

class Component;

struct RoutineState {
  uint64_t id = 0;
  Component* host = nullptr;  // null for routines that belong to no component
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
  uint64_t Start(Component* host, Task<> task);
  void Stop(uint64_t id);
  void StopAll(Component& host);
  void StopEverything();
  // The routines phase of the frame: resumes every routine whose wait is over.
  void ResumeReady();
  size_t Count() const;

 private:
  void Run(RoutineState& state);
  void Release(RoutineState& state);
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> routines_;
  uint64_t nextId_ = 1;
  int resuming_ = 0;
};

}  // namespace Engine
