/*
 * Each removal or rename is a single system call between two calls of Step, one before it and one
 * only after it has succeeded. Step hands the event to the hook, if one is set, and turns the
 * standard exceptions it throws into IoError, the same type a failed system call raises.
 */
#include "platform/storage/FileOps.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace Platform {

namespace {
std::mutex hookMutex;
FileOps::Hook hook;
std::atomic<bool> hookSet{false};  // keeps the lock off the path of every step in the game
}  // namespace

const char* FileStepName(FileStep step) {
  switch (step) {
    case FileStep::Create: return "create";
    case FileStep::Write: return "write";
    case FileStep::Sync: return "sync";
    case FileStep::Close: return "close";
    case FileStep::Rename: return "rename";
    case FileStep::SyncFolder: return "sync folder";
    case FileStep::Remove: return "remove";
  }
  return "?";
}

void FileOps::SetHookForTests(Hook h) {
  std::lock_guard<std::mutex> lock(hookMutex);
  hook = std::move(h);
  hookSet = static_cast<bool>(hook);
}

void FileOps::Step(FileStep step, const std::filesystem::path& file, bool done, size_t written) {
  if (!hookSet) return;
  Hook h;
  {
    // The hook is copied under the lock but called outside it, so a hook may itself change files
    // or replace the hook without deadlocking.
    std::lock_guard<std::mutex> lock(hookMutex);
    h = hook;
  }
  // The hook can be cleared between the flag test and the copy, and calling an empty std::function
  // would throw.
  if (!h) return;
  try {
    h(FileEvent{step, file, done, written});
  } catch (const IoError&) {
    throw;
  } catch (const std::exception& e) {
    throw IoError(std::string("cannot ") + FileStepName(step) + " " + file.string() + ": " + e.what());
  }
}

bool FileOps::Remove(const std::filesystem::path& file) {
  Step(FileStep::Remove, file, false);
  if (::unlink(file.c_str()) != 0) {
    // A missing file ends here without the second event, since nothing was removed.
    if (errno == ENOENT) return false;
    throw IoError("cannot delete " + file.string() + ": " + std::strerror(errno));
  }
  Step(FileStep::Remove, file, true);
  return true;
}

void FileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  Step(FileStep::Rename, from, false);
  if (std::rename(from.c_str(), to.c_str()) != 0)
    throw IoError("cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno));
  Step(FileStep::Rename, from, true);
}

}  // namespace Platform
