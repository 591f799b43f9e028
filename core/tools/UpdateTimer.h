#pragma once
// A repeating timer on game time, driven by its owner calling Update() once per frame.
// It stops while the game is paused, because it adds the scaled frame time.
#include <functional>

namespace Corvans::Helpers {

class UpdateTimer {
 public:
  UpdateTimer(float time, std::function<void()> listener) : time(time), listener(std::move(listener)) {}

  void Update();
  void SetEnabled(bool value) { enabled = value; }
  bool IsEnabled() const { return enabled; }
  float CurrentTime() const { return currentTime; }

 private:
  float time;
  float currentTime = 0;
  bool enabled = true;
  std::function<void()> listener;
};

}  // namespace Corvans::Helpers
