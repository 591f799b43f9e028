/*
 * Filters log lines by level and passes the rest to stderr and the attached sinks. The minimum
 * level is an atomic, so a dropped line takes no lock; the sinks, the stderr switch and the output
 * buffer share one mutex, which Write holds until the last sink returns. Lines from different
 * threads therefore never interleave here.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace {
struct LogState {
  std::mutex mutex;
  // Called in the order they were added.
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool toStderr = true;
  std::string out;  // the line as stderr gets it; cleared, not freed
};
LogState& State() {
  static LogState* state = new LogState();  // outlives every static destructor that may log
  return *state;
}
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Info)};
}  // namespace

// Each call empties the same string, so a line built here must be written before the thread asks
// for the buffer again.
std::string& LogLine::Buffer() {
  thread_local std::string buffer;
  buffer.clear();
  return buffer;
}

void Log::Write(LogLevel level, std::string_view line) {
  if (!Enabled(level)) return;
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.toStderr) {
    // Its own buffer: `line` may be the one LogLine::Buffer() hands out.
    std::string& out = s.out;
    out.clear();
    out.append(LevelName(level)).append(": ").append(line).push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
  }
  // Sinks run under the mutex, which is not recursive: a sink must not write an enabled line or
  // call AddSink, RemoveSink or SetStderrEnabled.
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

void Log::SetMinimumLevel(LogLevel level) { minimumLevel = static_cast<int>(level); }
LogLevel Log::MinimumLevel() { return static_cast<LogLevel>(minimumLevel.load()); }

void Log::SetStderrEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.toStderr = enabled;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Ids count up and are not reused on removal, so removing an id twice cannot detach a later
  // sink.
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& e) { return e.first == id; });
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    case LogLevel::None: return "none";
  }
  return "?";
}

// The match is exact and case-sensitive. "exception" is a level name but is not accepted here, and
// `out` keeps its value on failure.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  static const std::pair<const char*, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                           {"info", LogLevel::Info},
                                                           {"warning", LogLevel::Warning},
                                                           {"error", LogLevel::Error},
                                                           {"none", LogLevel::None}};
  for (auto& [name, level] : names) {
    if (text == name) {
      out = level;
      return true;
    }
  }
  return false;
}

}  // namespace Engine
