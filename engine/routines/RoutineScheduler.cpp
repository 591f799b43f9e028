/*
 * Drives coroutines by polling. Start runs a routine to its first wait, where SuspendRoutine notes
 * on its state what it waits for and where to go on; ResumeReady later asks the waiters and runs
 * the routines that are ready. Release destroys the frames of a finished or stopped routine, but
 * its state keeps its place in routines_ until Compact or StopEverything removes it, so indices
 * hold while routines run.
 */
#include "engine/routines/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

void SuspendRoutine(RoutineState* root, Waiter* waiter, std::coroutine_handle<> resumePoint) {
  root->waiter = waiter;
  root->resumePoint = resumePoint;
}

void FinishRoutine(RoutineState* root) { root->done = true; }

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

uint64_t RoutineScheduler::Start(RoutineHost* host, Task<> task, RoutineLifetime lifetime) {
  if (!task.Valid()) return 0;
  std::unique_ptr<RoutineState> state;
  if (!spare_.empty()) {
    state = std::move(spare_.back());
    spare_.pop_back();
    *state = RoutineState{};
  } else {
    state = std::make_unique<RoutineState>();
  }
  state->id = nextId_++;
  state->host = host;
  state->lifetime = lifetime;
  state->task = std::move(task);
  state->task.GetHandle().promise().root = state.get();
  state->resumePoint = state->task.GetHandle();
  if (host) ++host->hostedRoutines_;
  // The state lives on the heap, so this reference stays good when the routine starts others and
  // routines_ reallocates.
  RoutineState& s = *state;
  routines_.push_back(std::move(state));
  uint64_t id = s.id;
  Run(s);
  return id;
}

void RoutineScheduler::Run(RoutineState& state) {
  state.waiter = nullptr;
  state.running = true;
  state.resumePoint.resume();
  state.running = false;
  if (state.done) {
    auto& promise = state.task.GetHandle().promise();
    if (promise.exception) {
      try {
        std::rethrow_exception(promise.exception);
      } catch (const std::exception& e) {
        std::string host = state.host ? state.host->RoutineHostName() : std::string("<no host>");
        Log::Exception("routine of " + host + " failed: " + e.what());
      } catch (...) {
        Log::Exception("routine failed with an unknown error");
      }
    }
  }
  // A frame can't be destroyed while it is executing, so a routine stopped during its own run is
  // only marked cancelled and is released here, after resume has returned.
  if (state.done || state.cancelled) Release(state);
}

void RoutineScheduler::Release(RoutineState& state) {
  if (state.host) {
    --state.host->hostedRoutines_;
    state.host = nullptr;
  }
  // Set before the frames go, so a destructor in them that calls Stop passes over this state
  // instead of releasing it again.
  state.done = true;
  state.waiter = nullptr;
  // Destroys the coroutine frames of the routine and of every task it was awaiting.
  state.task = Task<>();
}

void RoutineScheduler::Stop(uint64_t id) {
  for (auto& s : routines_) {
    if (s->id != id || s->done) continue;
    if (s->running) s->cancelled = true;  // released when it next suspends
    else Release(*s);
    return;
  }
}

void RoutineScheduler::StopWhere(RoutineHost& host, bool onlyOnDisable) {
  if (host.hostedRoutines_ == 0) return;
  for (auto& s : routines_) {
    if (s->host != &host || s->done) continue;
    if (onlyOnDisable && s->lifetime != RoutineLifetime::WhileHostEnabled) continue;
    if (s->running) s->cancelled = true;
    else Release(*s);
  }
}

void RoutineScheduler::StopAll(RoutineHost& host) {
  StopWhere(host, false);
}

void RoutineScheduler::StopOnDisable(RoutineHost& host) {
  StopWhere(host, true);
}

void RoutineScheduler::StopEverything() {
  for (auto& s : routines_)
    if (!s->done) Release(*s);
  routines_.clear();
  spare_.clear();
}

void RoutineScheduler::ResumeReady() {
  ++resuming_;
  size_t n = routines_.size();  // routines started now first run on the next frame
  // With 3 routines, one started by the second lands at index 3, past n, and has already run to
  // its first wait. Only the outermost call compacts, so a nested one can't shift entries under
  // this loop.
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (s.done || s.running || s.waiter == nullptr) continue;
    if (s.waiter->Ready()) Run(s);
  }
  --resuming_;
  if (resuming_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  // Finished states move to the spare list in place; both vectors keep their capacity.
  size_t keep = 0;
  // From A, B (done), C: A stays at 0, B goes to spare_, C moves to 1 and the size becomes 2, so
  // start order holds.
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i]->done)
      spare_.push_back(std::move(routines_[i]));
    else
      routines_[keep++] = std::move(routines_[i]);
  }
  routines_.resize(keep);
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& s : routines_)
    if (!s->done) ++n;
  return n;
}

}  // namespace Engine
