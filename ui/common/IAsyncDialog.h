#pragma once
// A dialog the level's interface opens and waits for (the bosses progress, the daily
// missions): Show() makes it visible and completes when the player closes it. The dialog is a
// component of the object UIController names; it implements this beside its component base.
#include "engine/routines/Task.h"

namespace Corvans::UI {

class IAsyncDialog {
 public:
  virtual Engine::Task<bool> Show() = 0;

 protected:
  ~IAsyncDialog() = default;
};

}  // namespace Corvans::UI
