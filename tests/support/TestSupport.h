#pragma once
// Helpers shared by the test suites: captured log lines, a temporary data folder, a headless
// runtime over an assets folder written by the test, and counting of heap allocations.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/scene/Runtime.h"

namespace TestSupport {

// Records every log line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  struct Line {
    Engine::LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  // Index of the first line containing the fragment, or -1.
  int IndexOf(const std::string& fragment) const;
  size_t Count(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int sink_;
  std::vector<Line> lines_;
};

// A fresh folder under the system temp folder, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const;
  std::string Read(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// A headless runtime over a temporary assets folder (no build list unless one is written).
class HeadlessEngine {
 public:
  explicit HeadlessEngine(const std::string& buildList = "", uint64_t seed = 1);
  ~HeadlessEngine();
  Engine::Runtime& Rt() { return *runtime_; }
  TempDir& Assets() { return assets_; }
  void LoadScene(const std::string& jsonText, const std::string& name = "Test");
  void LoadSceneDocument(const Engine::Json& doc, const std::string& name = "Test");
  void Frames(int n);

 private:
  TempDir assets_;
  std::unique_ptr<Engine::Runtime> runtime_;
};

// Heap allocations made by this thread while a counter is active.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  uint64_t Count() const;

 private:
  uint64_t start_;
};

// Runs a command, returns its exit code and what it wrote to stdout and stderr.
struct CommandResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};
CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& input = "");

// Runs `body` in a forked copy of this process and returns how the copy ended: its exit code,
// or 128 + the signal that killed it. After `body` the copy ends with _exit(0), skipping exit
// handlers; `body` may end it sooner with _exit (a kill at an exact point).
int RunInChild(const std::function<void()>& body);

}  // namespace TestSupport
