#pragma once
// What a routine can wait on: the next frame, seconds of game time (stopped by a zero time
// scale), seconds of real time (never stopped), or a condition checked once per frame.
#include <utility>

#include "engine/routines/Task.h"
#include "engine/time/Time.h"

namespace Engine {

class NextFrame : public WaitAwaitable<NextFrame> {
 public:
  bool await_ready() const { return false; }
  void OnSuspend() { frame_ = Time::FrameCount(); }
  bool Ready() override { return Time::FrameCount() > frame_; }

 private:
  long long frame_ = 0;
};

class WaitForSeconds : public WaitAwaitable<WaitForSeconds> {
 public:
  explicit WaitForSeconds(double seconds) : seconds_(seconds) {}
  bool await_ready() const { return false; }
  void OnSuspend() { until_ = Time::GameTime() + seconds_; }
  bool Ready() override { return Time::GameTime() >= until_; }

 private:
  double seconds_;
  double until_ = 0;
};

class WaitForSecondsRealtime : public WaitAwaitable<WaitForSecondsRealtime> {
 public:
  explicit WaitForSecondsRealtime(double seconds) : seconds_(seconds) {}
  bool await_ready() const { return false; }
  void OnSuspend() { until_ = Time::RealtimeSinceStartup() + seconds_; }
  bool Ready() override { return Time::RealtimeSinceStartup() >= until_; }

 private:
  double seconds_;
  double until_ = 0;
};

template <class Pred>
class WaitUntilAwaiter : public WaitAwaitable<WaitUntilAwaiter<Pred>> {
 public:
  explicit WaitUntilAwaiter(Pred pred) : pred_(std::move(pred)) {}
  bool await_ready() { return pred_(); }
  bool Ready() override { return pred_(); }

 private:
  Pred pred_;
};

template <class Pred>
WaitUntilAwaiter<Pred> WaitUntil(Pred pred) {
  return WaitUntilAwaiter<Pred>(std::move(pred));
}

}  // namespace Engine
