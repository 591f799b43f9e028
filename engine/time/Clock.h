#pragma once
// The source of real time for the frame loop. The windowed game reads the machine's steady
// clock; headless runs use a simulated clock that advances by a fixed step per frame, so the
// same seed and inputs give the same run however fast the machine is.
#include <chrono>

namespace Engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Called once at the start of each frame; returns real seconds since start-up.
  virtual double BeginFrame() = 0;
  virtual bool IsSimulated() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double BeginFrame() override { return Now(); }
  bool IsSimulated() const override { return false; }
  double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  std::chrono::steady_clock::time_point start_;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double step = 1.0 / 60.0) : step_(step) {}
  // Frame k starts at k * step exactly (no drift from adding steps up).
  double BeginFrame() override { return static_cast<double>(frame_++) * step_; }
  bool IsSimulated() const override { return true; }
  double Step() const { return step_; }

 private:
  double step_;
  long long frame_ = 0;
};

}  // namespace Engine
