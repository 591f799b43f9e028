/*
 * Times pings against a real socket on the loopback address and against a name that cannot
 * resolve. One port serves two cases: it listens for the first ping and, once its socket is
 * closed, refuses the second.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/net/Network.h"

namespace {
// The port in the zeroed address is 0, which lets the system choose a free one; getsockname then
// tells which.
int ListenOnLoopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(fd, 4);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// Waits at least 3 seconds, beyond the longest ping timeout used here (1000 ms).
bool WaitDone(Platform::PingOperation& ping) {
  for (int i = 0; i < 3000 && !ping.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return ping.IsDone();
}
}  // namespace

TEST(Network, PingAnswersForAListeningOrRefusingHostAndNotForAnUnknownOne) {
  int port = 0;
  int fd = ListenOnLoopback(port);
  auto open = Platform::Network::StartPing("127.0.0.1", port, 1000);
  ASSERT_TRUE(WaitDone(*open));
  EXPECT_TRUE(open->Answered());
  EXPECT_GE(open->TimeMs(), 0);
  close(fd);
  auto refused = Platform::Network::StartPing("127.0.0.1", port, 1000);
  ASSERT_TRUE(WaitDone(*refused));
  EXPECT_TRUE(refused->Answered()) << "a refusal proves the host is there";
  // The .invalid domain is reserved and never resolves.
  auto unknown = Platform::Network::StartPing("no-such-host.invalid", 53, 500);
  ASSERT_TRUE(WaitDone(*unknown));
  EXPECT_FALSE(unknown->Answered());
  EXPECT_EQ(unknown->TimeMs(), -1);
  (void)Platform::Network::IsInternetReachable();  // answers without raising on any machine
}
