/*
 * Decides where the game keeps its data, creates that folder and claims it for this process. One
 * shared State holds the path, whether it was created and the lock descriptor, all under its
 * mutex. Path creates the folder on first use, while Open also takes the lock, proves that a save
 * can succeed and clears the leftovers of interrupted writes. SetPath gives the claim up, so Open
 * has to be called again to lock a new folder.
 */
#include "platform/storage/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DiskWriter.h"

namespace Platform {

namespace {
namespace fs = std::filesystem;

struct State {
  std::mutex mutex;
  fs::path path;
  bool created = false;
  int lockFd = -1;  // held while the game uses the folder
};
State& state() {
  // Allocated once and never destroyed, so code that runs during process exit can still use it.
  static State* s = new State();
  return *s;
}

// Closing the descriptor releases the flock that was taken through it.
void Unlock(State& s) {
  if (s.lockFd >= 0) ::close(s.lockFd);
  s.lockFd = -1;
}

// Expects the mutex to be held. An empty path means none was chosen yet and is replaced by the
// default.
fs::path CurrentPath(State& s) {
  if (s.path.empty()) s.path = DataFolder::DefaultPath();
  return s.path;
}

void Create(State& s) {
  std::error_code ec;
  fs::create_directories(s.path, ec);
  if (ec) throw DataFolderError("cannot create the data folder " + s.path.string() + ": " + ec.message());
  if (!fs::is_directory(s.path, ec)) throw DataFolderError("the data folder " + s.path.string() + " is not a folder");
  s.created = true;
}

// True when this process alone uses the folder from now on.
bool Lock(State& s) {
  // A flock belongs to the open descriptor, so a lock still held from an earlier Open would make
  // this process refuse itself.
  Unlock(s);
  s.lockFd = ::open(s.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (s.lockFd < 0) return false;
  // LOCK_NB makes a folder held elsewhere an immediate false instead of a wait.
  if (::flock(s.lockFd, LOCK_EX | LOCK_NB) == 0) return true;
  Unlock(s);
  return false;
}

// The same steps a save takes: a temporary file written, synced and renamed, then removed.
void ProbeWrite(const fs::path& folder) {
  fs::path probe = folder / ".corvans-write-test";
  try {
    AtomicFile::Write(probe, "ok");
    FileOps::Remove(probe);
  } catch (const IoError& e) {
    throw DataFolderError("cannot write to the data folder " + folder.string() + ": " + e.what());
  }
}

// What killed writes left: their temporary files, never renamed into place.
void RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  size_t removed = 0;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code typeError;
    // Both tests must pass, so a folder that happens to carry a temporary's name is skipped.
    if (!entry.is_regular_file(typeError) || !AtomicFile::IsTemporaryName(entry.path().filename().string())) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  if (removed > 0)
    Engine::Log::Line(Engine::LogLevel::Info, "DataFolder : removed ", removed,
                      " temporary file(s) of interrupted writes");
}
}  // namespace

// XDG_DATA_HOME=/data gives /data/corvans; otherwise HOME=/home/u gives
// /home/u/.local/share/corvans. Empty variables count as unset, and the user database is asked
// when HOME is missing.
fs::path DataFolder::DefaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "corvans";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  return fs::path(home ? home : ".") / ".local" / "share" / "corvans";
}

void DataFolder::SetPath(fs::path path) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  Unlock(s);
  s.path = std::move(path);
  s.created = false;
}

const fs::path& DataFolder::Path() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  CurrentPath(s);
  if (!s.created) Create(s);
  return s.path;
}

std::string DataFolder::PersistentDataPath() {
  // Trailing slashes are dropped, "/data/" becoming "/data", but a lone "/" is kept.
  std::string p = Path().string();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

void DataFolder::Open() {
  // Writes still queued must not have their temporary files taken for stale ones.
  DiskWriter::Flush();
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  CurrentPath(s);
  Create(s);
  // The lock comes before the clean-up because a temporary may belong to a write another process
  // has in progress; only the sole user may treat it as stale.
  bool alone = Lock(s);
  ProbeWrite(s.path);
  if (alone)
    RemoveStaleTemporaries(s.path);
  else
    Engine::Log::Warning("DataFolder : another process is using " + s.path.string() +
                         "; its temporary files are left alone");
}

}  // namespace Platform
