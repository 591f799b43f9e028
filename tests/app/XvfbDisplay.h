#pragma once
// A virtual X display for the tests that open the game's window: Xvfb started on a free
// display number (it picks one and tells it through a pipe), stopped when this goes.
#include <sys/types.h>
#include <string>

namespace AppTests {

class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // Empty when the server is running; else why not (Xvfb not installed, did not start).
  const std::string& Problem() const { return problem_; }
  // ":N"
  const std::string& Name() const { return name_; }
  // Points DISPLAY at this server (and drops WAYLAND_DISPLAY) for the processes started next,
  // and tells LeakSanitizer what the display libraries keep for the whole process.
  void Use() const;

 private:
  pid_t pid_ = 0;
  std::string name_;
  std::string problem_;
};

}  // namespace AppTests
