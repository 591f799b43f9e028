#pragma once
// The outcome of a remote-configuration fetch, with the three flags of a finished
// asynchronous operation: completed is true whenever it has finished, successfully or not.
#include <string>

namespace Platform {

struct FetchOperation {
  bool IsCanceled = false;
  bool IsCompleted = false;
  bool IsFaulted = false;
  std::string Error;
};

}  // namespace Platform
