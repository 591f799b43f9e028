/*
 * Supports the tests with log capture, temporary folders, an engine on a simulated clock,
 * allocation counts and child processes. The global allocation operators are replaced for the
 * whole program and bump a per-thread counter, which `AllocationCounter` reads as a difference.
 * `HeadlessEngine` writes its assets to a temporary folder and advances only when `Frames` is
 * called. `RunCommand` starts another program and collects its output, while `RunInChild` forks
 * this process and reports through the exit code alone.
 */
#include "tests/support/TestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "core/CoreTypes.h"
#include "engine/time/Clock.h"
#include "platform/storage/DiskWriter.h"

// POSIX leaves this declaration to the program; `RunCommand` passes it on so the child gets the
// same environment.
extern char** environ;

namespace {
// One count per thread, so work on other threads does not disturb a measurement and no locking is
// needed.
thread_local uint64_t allocations = 0;
}

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counting every heap allocation of the test process lets tests prove that hot paths
// allocate nothing. Every form of the global operators is replaced, so allocation and
// release always pair up (the sanitizers check that).
namespace {
void* Allocate(std::size_t n) {
  ++allocations;
  // `malloc(0)` may return null, which `operator new` would take for exhausted memory, so a zero
  // request asks for one byte.
  return std::malloc(n ? n : 1);
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  ++allocations;
  std::size_t align = static_cast<std::size_t>(a);
  // Rounds up to a multiple of the alignment, as C11 asked of `aligned_alloc`: 40 bytes at
  // alignment 32 become (40 + 31) / 32 * 32 = 64. Zero stays zero and is replaced by one full
  // alignment unit below.
  std::size_t size = (n + align - 1) / align * align;
  return std::aligned_alloc(align, size ? size : align);
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = AllocateAligned(n, a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  if (void* p = AllocateAligned(n, a)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return AllocateAligned(n, a);
}
// `free` releases memory from both `malloc` and `aligned_alloc`, so each form of delete can ignore
// the size and alignment it is given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace TestSupport {

LogCapture::LogCapture() {
  // The sink holds `this`, so the destructor must remove it before `lines_` goes away.
  sink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
  });
}

LogCapture::~LogCapture() { Engine::Log::RemoveSink(sink_); }

bool LogCapture::Contains(const std::string& fragment) const { return IndexOf(fragment) >= 0; }

// Returns the position of the first line that contains the fragment, or -1; tests compare
// positions to check the order of events.
int LogCapture::IndexOf(const std::string& fragment) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// Counts lines, not occurrences: a line that holds the fragment twice adds one.
size_t LogCapture::Count(const std::string& fragment) const {
  size_t n = 0;
  for (const Line& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

TempDir::TempDir() {
  std::random_device rd;
  // The process id and a random number keep test processes that run side by side out of each
  // other's folders.
  std::string name = "corvans-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd());
  path_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // Saves still queued for this folder land before it goes.
  Platform::DiskWriter::Flush();
  // The overload with an error code reports failure without throwing, which matters in a
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string TempDir::Read(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

HeadlessEngine::HeadlessEngine(const std::string& buildList, uint64_t seed) {
  Plovex::RegisterCoreTypes();
  Engine::RuntimeOptions o;
  o.assetsRoot = assets_.Path();
  o.seed = seed;
  o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
  if (buildList.empty()) {
    // Without a list the option is cleared, so the runtime is not pointed at a file this folder
    // does not have; scenes can then be added through the runtime.
    o.buildListFile.clear();
  } else {
    assets_.Write("build.json", buildList);
  }
  runtime_ = std::make_unique<Engine::Runtime>(std::move(o));
}

// The runtime goes first, whatever the order of the members, while the asset folder still exists.
HeadlessEngine::~HeadlessEngine() { runtime_.reset(); }

void HeadlessEngine::LoadSceneDocument(const Engine::Json& doc, const std::string& name) {
  runtime_->LoadDocumentNow(doc, name);
}

void HeadlessEngine::LoadScene(const std::string& jsonText, const std::string& name) {
  LoadSceneDocument(Engine::Json::parse(jsonText), name);
}

void HeadlessEngine::Frames(int n) {
  for (int i = 0; i < n; ++i) runtime_->Tick();
}

AllocationCounter::AllocationCounter() : start_(allocations) {}
AllocationCounter::~AllocationCounter() = default;
// Meaningful only on the thread that created the counter, as `allocations` is per thread.
uint64_t AllocationCounter::Count() const { return allocations - start_; }

// `argv` must not be empty, and its first entry must be a path, since `posix_spawn` does not
// search PATH. If the pipes or the spawn fail, the result comes back as constructed.
CommandResult RunCommand(const std::vector<std::string>& argv, const std::string& input) {
  CommandResult result;
  int outPipe[2], errPipe[2], inPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0 || pipe(inPipe) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  // Once duplicated to 0, 1 and 2, the originals are closed in the child. If it kept the write end
  // of its own input pipe, it would never see the end of its input.
  for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1], inPipe[0], inPipe[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up the child's ends; with a write end still open here, the reads below would
  // never reach end of file.
  close(outPipe[1]);
  close(errPipe[1]);
  close(inPipe[0]);
  if (!input.empty()) {
    ssize_t ignored = write(inPipe[1], input.data(), input.size());
    (void)ignored;
  }
  // Closing tells the child that its input is over, also when there was none.
  close(inPipe[1]);
  if (rc != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return result;
  }
  // Both outputs are watched together, so a child that fills one pipe is not left blocked while
  // the parent waits on the other.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  char buf[4096];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        // `poll` skips negative descriptors, so a finished stream stays in the array without
        // waking the loop.
        fds[i].fd = -1;
        --open;
      } else {
        sinks[i]->append(buf, static_cast<size_t>(n));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Follows the shell's convention: a child killed by signal 9 gives 128 + 9 = 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

int RunInChild(const std::function<void()>& body) {
  // Buffered output would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  // The child has only the calling thread, and its changes to memory stay its own; results must
  // travel through files, pipes or the exit code.
  pid_t pid = fork();
  if (pid == 0) {
    body();
    // Ends the child without running exit handlers or destructors, so the parent's temporary
    // folders are not removed by the copy.
    _exit(0);
  }
  if (pid < 0) return -1;
  int status = 0;
  // A signal may interrupt the wait; retrying keeps the child's status from being missed.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace TestSupport
