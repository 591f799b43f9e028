/*
 * Answers whether the machine has a way out to the network and measures a TCP connect to a host.
 * Reachability comes from the kernel's routing tables under /proc and sends no traffic. A ping
 * runs on a detached thread that resolves the host, tries its addresses in turn and publishes the
 * result through atomics in a shared PingState. The default target is shared by the process under
 * a mutex, and the offline switch is a separate atomic that affects only reachability.
 */
#include "platform/net/Network.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Platform {

namespace {
// Guards pingHost and pingPort.
std::mutex targetMutex;
std::string pingHost = "8.8.8.8";
int pingPort = 53;
constexpr int kDefaultTimeoutMs = 5000;
std::atomic<bool> offline{false};

// Looks for a usable route to destination 0. A line starting "eth0 00000000 0102A8C0 0003" counts:
// the flags are read as hex, and 3 & 1 shows the route is up. If the file cannot be opened no line
// is read and the answer is false.
bool HasDefaultRoute4() {
  std::ifstream in("/proc/net/route");
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, dest, gateway;
    unsigned flags = 0;
    fields >> iface >> dest >> gateway >> std::hex >> flags;
    const unsigned kRouteUp = 0x1;
    if (dest == "00000000" && (flags & kRouteUp) && iface != "lo") return true;
  }
  return false;
}

// This file has no header line, so reading starts with the first route. A destination of 32 zeros
// with prefix length "00" is the IPv6 default route; entries on the loopback interface do not lead
// out.
bool HasDefaultRoute6() {
  std::ifstream in("/proc/net/ipv6_route");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string dest, destLen, src, srcLen, next, metric, ref, use, flags, iface;
    fields >> dest >> destLen >> src >> srcLen >> next >> metric >> ref >> use >> flags >> iface;
    if (dest == std::string(32, '0') && destLen == "00" && iface != "lo") return true;
  }
  return false;
}

struct PingState {
  std::atomic<bool> done{false};
  std::atomic<bool> answered{false};
  std::atomic<int> timeMs{-1};
};

// Connect without blocking beyond the deadline; true when the host answered at all.
bool TryConnect(const addrinfo* ai, int timeoutMs) {
  // Non-blocking, so connect returns at once with EINPROGRESS and the wait is left to poll, which
  // has a time-out.
  int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
  if (fd < 0) return false;
  bool answered = false;
  int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
  if (rc == 0) {
    answered = true;
  } else if (errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    // Zero means the time ran out. A positive result says only that the attempt ended, so SO_ERROR
    // is read to learn how.
    if (::poll(&p, 1, timeoutMs) > 0) {
      int err = 0;
      socklen_t len = sizeof err;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      answered = err == 0 || err == ECONNREFUSED;
    }
  } else {
    // A refusal can also come straight from connect, and it counts as an answer just as above.
    answered = errno == ECONNREFUSED;
  }
  ::close(fd);
  return answered;
}

class TcpPing final : public PingOperation {
 public:
  // The time-out applies to each address tried, and the name lookup comes on top: two silent
  // addresses at 5000 ms take about 10 seconds.
  TcpPing(std::string host, int port, int timeoutMs) : state_(std::make_shared<PingState>()) {
    // The worker owns a share of the state, so dropping the operation early is safe.
    std::thread([state = state_, host = std::move(host), port, timeoutMs] {
      // Started before the lookup, so the reported time includes resolving the name and any
      // address that failed earlier.
      auto start = std::chrono::steady_clock::now();
      addrinfo hints{};
      hints.ai_socktype = SOCK_STREAM;
      hints.ai_family = AF_UNSPEC;
      addrinfo* result = nullptr;
      std::string service = std::to_string(port);
      if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &result) == 0) {
        for (addrinfo* ai = result; ai != nullptr && !state->answered; ai = ai->ai_next) {
          if (TryConnect(ai, timeoutMs)) {
            state->answered = true;
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            state->timeMs = static_cast<int>(ms.count());
          }
        }
        ::freeaddrinfo(result);
      }
      // Written last, also when the lookup fails, so whoever sees IsDone() true reads final
      // values.
      state->done = true;
    }).detach();
  }
  bool IsDone() const override { return state_->done; }
  bool Answered() const override { return state_->answered; }
  int TimeMs() const override { return state_->timeMs; }

 private:
  std::shared_ptr<PingState> state_;
};
}  // namespace

// The routes are read afresh on each call, so a changed connection shows at once; when offline,
// neither file is opened.
bool Network::IsInternetReachable() { return !offline && (HasDefaultRoute4() || HasDefaultRoute6()); }

void Network::SetOffline(bool value) { offline = value; }
bool Network::IsOffline() { return offline; }

std::unique_ptr<PingOperation> Network::StartPing() { return StartPing(PingHost(), PingPort(), kDefaultTimeoutMs); }

std::unique_ptr<PingOperation> Network::StartPing(const std::string& host, int port, int timeoutMs) {
  return std::make_unique<TcpPing>(host, port, timeoutMs);
}

// Affects pings started afterwards; a running one holds its own copy of the host and port.
void Network::SetPingTarget(const std::string& host, int port) {
  std::lock_guard<std::mutex> lock(targetMutex);
  pingHost = host;
  pingPort = port;
}

std::string Network::PingHost() {
  std::lock_guard<std::mutex> lock(targetMutex);
  return pingHost;
}

int Network::PingPort() {
  std::lock_guard<std::mutex> lock(targetMutex);
  return pingPort;
}

}  // namespace Platform
