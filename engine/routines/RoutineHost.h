#pragma once
// What the routine scheduler needs of whoever hosts routines: a name for error lines, and a
// count of the routines it hosts (kept by the scheduler). The scheduler never owns a host and
// never outlives one: a host has every routine stopped (RoutineScheduler::StopAll) before it
// goes, and asserts that it hosts none when it is freed.
#include <string>

namespace Engine {

// How long a hosted routine may live, besides running to its end.
enum class RoutineLifetime : unsigned char {
  WhileHostEnabled,  // ends when its host is disabled or destroyed (Component::StartRoutine)
  WhileHostActive,   // ends only when its host's object leaves the active hierarchy or the
                     // host is destroyed (timers and next-frame actions)
};

class RoutineHost {
 public:
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;

  // Names the host in the log when one of its routines fails.
  virtual std::string RoutineHostName() const = 0;
  int HostedRoutines() const { return hostedRoutines_; }

 protected:
  RoutineHost() = default;
  ~RoutineHost() = default;

 private:
  friend class RoutineScheduler;
  int hostedRoutines_ = 0;
};

}  // namespace Engine
