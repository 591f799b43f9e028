#pragma once
// The outcome of a remote-configuration fetch (Part 2.6) as the game sees it: the three flags
// of the finished operation. Part 2.6's issue completes the service around it.
namespace Platform {

struct FetchOperation {
  bool IsCanceled = false;
  bool IsCompleted = false;
  bool IsFaulted = false;
};

}  // namespace Platform
