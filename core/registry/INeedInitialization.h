#pragma once

namespace Plovex::Common {

// Called on a registered asset copy right after it is copied, before it is registered.
class INeedInitialization {
 public:
  virtual ~INeedInitialization() = default;
  virtual void Initialize() = 0;
};

}  // namespace Plovex::Common
