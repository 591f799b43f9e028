/*
 * Replaces files whole and reads them back under a size limit. Write drives a TempFile through
 * create, write, sync, close and rename, in that order, then syncs the folder; an exception on the
 * way destroys the TempFile, which removes what was not yet renamed. The steps are announced to
 * FileOps::Step before and after they happen. Read works on one open descriptor from the type
 * check to the last byte.
 */
#include "platform/storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {
constexpr const char* kTempMarker = ".tmp-";
constexpr size_t kTempDigits = 16;

// Reads errno, so it must be called before anything else can change it.
std::string ErrnoText(const std::string& what, const std::filesystem::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

// The temporary sits beside its target because a rename is atomic only within one file system. For
// "save.dat" and the number 255 the name is "save.dat.tmp-00000000000000ff".
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
  static std::mt19937_64 rng{std::random_device{}()};
  static std::mutex rngMutex;
  uint64_t n;
  {
    std::lock_guard<std::mutex> lock(rngMutex);
    n = rng();
  }
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "%s%016llx", kTempMarker, static_cast<unsigned long long>(n));
  return target.parent_path() / (target.filename().string() + suffix);
}

void SyncFolder(const std::filesystem::path& folder) {
  FileOps::Step(FileStep::SyncFolder, folder, false);
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // best effort: the rename itself is already atomic
  ::fsync(fd);
  ::close(fd);
  FileOps::Step(FileStep::SyncFolder, folder, true);
}

// The temporary file being written; removed unless it was renamed into place.
class TempFile {
 public:
  explicit TempFile(std::filesystem::path path) : path_(std::move(path)) {
    FileOps::Step(FileStep::Create, path_, false);
    // O_EXCL refuses a name already in use. A throw from the constructor skips the destructor, so
    // the other file of that name is not unlinked.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0) throw IoError(ErrnoText("cannot create", path_));
    FileOps::Step(FileStep::Create, path_, true);
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_) ::unlink(path_.c_str());
  }
  // A write may take fewer bytes than offered, so the loop advances by what was accepted. 150000
  // bytes go out as 65536, 65536 and 18928 when each write is complete; empty input writes nothing
  // and leaves an empty file.
  void WriteAll(std::string_view bytes) {
    constexpr size_t kChunk = 64 * 1024;
    size_t written = 0;
    while (written < bytes.size()) {
      FileOps::Step(FileStep::Write, path_, false, written);
      size_t n = std::min(kChunk, bytes.size() - written);
      ssize_t w = ::write(fd_, bytes.data() + written, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        throw IoError(ErrnoText("cannot write", path_));
      }
      written += static_cast<size_t>(w);
      FileOps::Step(FileStep::Write, path_, true, written);
    }
  }
  void SyncAndClose() {
    FileOps::Step(FileStep::Sync, path_, false);
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    if (::fsync(fd_) != 0) throw IoError(ErrnoText("cannot sync", path_));
    FileOps::Step(FileStep::Sync, path_, true);
    FileOps::Step(FileStep::Close, path_, false);
    int fd = fd_;
    // Cleared before the close, so the destructor does not close the same number again if this
    // close fails.
    fd_ = -1;
    if (::close(fd) != 0) throw IoError(ErrnoText("cannot close", path_));
    FileOps::Step(FileStep::Close, path_, true);
  }
  void PlaceAt(const std::filesystem::path& target) {
    FileOps::Rename(path_, target);
    // Reached only when the rename did not throw; until then the destructor still removes the
    // temporary.
    placed_ = true;
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool placed_ = false;
};
}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
  TempFile temp(TempPathFor(path));
  temp.WriteAll(bytes);
  temp.SyncAndClose();
  try {
    temp.PlaceAt(path);
  } catch (const IoError& e) {
    throw IoError(std::string("cannot replace ") + path.string() + ": " + e.what());
  }
  SyncFolder(path.parent_path());
}

bool AtomicFile::Read(const std::filesystem::path& path, std::string& out, size_t maxBytes) {
  // Without O_NONBLOCK opening a FIFO would wait for a writer that never comes.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    throw IoError(ErrnoText("cannot open", path));
  }
  // Takes the error by its own type, so FileTooLargeError is thrown as itself. Its argument is
  // built before the close, which keeps errno intact for the message.
  auto fail = [&](auto error) {
    ::close(fd);
    throw error;
  };
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file checked is the one read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) fail(IoError(ErrnoText("cannot read", path)));
  if (!S_ISREG(st.st_mode)) fail(IoError("cannot read " + path.string() + ": not a regular file"));
  auto tooLarge = [&] {
    return FileTooLargeError("cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
  };
  // A file of exactly maxBytes is accepted; this check refuses a larger one before any memory is
  // reserved for it.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) fail(tooLarge());
  out.clear();
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[64 * 1024];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(IoError(ErrnoText("cannot read", path)));
    }
    if (r == 0) break;
    // The stated size may be wrong (a file that grows, a special file system).
    if (out.size() + static_cast<size_t>(r) > maxBytes) fail(tooLarge());
    out.append(buf, static_cast<size_t>(r));
  }
  ::close(fd);
  return true;
}

// Searches for the last marker, so a target whose own name contains ".tmp-" is still recognised. A
// marker at the very start has no target name before it and is refused, as are capital hex digits,
// which TempPathFor does not produce.
bool AtomicFile::IsTemporaryName(const std::string& filename) {
  size_t at = filename.rfind(kTempMarker);
  if (at == std::string::npos || at == 0) return false;
  std::string digits = filename.substr(at + std::strlen(kTempMarker));
  if (digits.size() != kTempDigits) return false;
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace Platform
