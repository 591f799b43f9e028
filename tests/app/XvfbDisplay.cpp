/*
 * Runs an X server as a child process for as long as the object lives. The constructor finds the
 * binary on PATH, spawns it with the write end of a pipe, and waits for the display number to come
 * back. Each failure leaves a problem text and an empty name, so check Problem() before Use(),
 * which changes this process's environment.
 */
#include "tests/app/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

extern char** environ;

// For the tests that open a window in this process: SDL's session bus connection lives as
// long as the process (see lsan-display.supp, which the game's own processes get).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace AppTests {

namespace {
std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::filesystem::path candidate = std::filesystem::path(dir) / "Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}
}  // namespace

XvfbDisplay::XvfbDisplay() {
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    problem_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    problem_ = "no pipe for Xvfb";
    return;
  }
  // Only the read end closes on exec; the server must inherit the write end, whose number it gets
  // as an argument.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
  // These pointers reach into the strings of args, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our copy closed, read reports end of file if the server exits early.
  close(fds[1]);
  if (rc != 0) {
    pid_ = 0;
    close(fds[0]);
    problem_ = "Xvfb did not start";
    return;
  }
  // The server writes its display number once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The number may arrive in pieces, so read up to the newline: "99\n" gives ":99". Each wait
  // lasts at most 20 seconds.
  while (number.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
    char buf[16];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (number.empty() || number.find('\n') == std::string::npos) {
    // pid_ stays set, so the destructor still stops this server.
    problem_ = "Xvfb did not report a display";
    return;
  }
  name_ = ":" + number.substr(0, number.find('\n'));
}

XvfbDisplay::~XvfbDisplay() {
  // kill with pid 0 would signal our own process group.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waiting reaps the child, so no zombie is left.
  waitpid(pid_, &status, 0);
}

void XvfbDisplay::Use() const {
  setenv("DISPLAY", name_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("LSAN_OPTIONS",
         "suppressions=" CORVANS_SOURCE_DIR "/tests/app/lsan-display.supp:print_suppressions=0", 1);
}

}  // namespace AppTests
