#pragma once
// Internet reachability and the network ping behind the internet check. The ping is a TCP
// connect with a time-out to a configurable host (no raw sockets, so no privileges needed),
// run on a worker thread and polled from the main thread.
#include <memory>
#include <string>

namespace Platform {

class PingOperation {
 public:
  virtual ~PingOperation() = default;
  // The attempt is over, answered or not.
  virtual bool IsDone() const = 0;
  // The host answered (a connection, or a refusal, which also proves the network works).
  virtual bool Answered() const = 0;
  // Round-trip milliseconds when answered, otherwise -1.
  virtual int TimeMs() const = 0;
};

class Network {
 public:
  // False when the machine has no route out (no default route on any interface), or while
  // the process is set offline.
  static bool IsInternetReachable();
  // A run that must not depend on the network (a headless run replays exactly from its seed):
  // reachability answers false, so the internet check answers at once without pinging.
  static void SetOffline(bool offline);
  static bool IsOffline();
  static std::unique_ptr<PingOperation> StartPing();
  static std::unique_ptr<PingOperation> StartPing(const std::string& host, int port, int timeoutMs);
  static void SetPingTarget(const std::string& host, int port);
  static std::string PingHost();
  static int PingPort();
};

}  // namespace Platform
