#pragma once

namespace Plovex::Common {

// Called on every registry entry that has it when the scene ends, before the registry clears.
class INeedDestroy {
 public:
  virtual ~INeedDestroy() = default;
  virtual void OnDestroy() = 0;
};

}  // namespace Plovex::Common
