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
std::mutex hookMutex;
AtomicFile::WriteHook writeHook;

std::string ErrnoText(const std::string& what, const std::filesystem::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

std::filesystem::path TempPathFor(const std::filesystem::path& target) {
  static std::mt19937_64 rng{std::random_device{}()};
  static std::mutex rngMutex;
  uint64_t n;
  {
    std::lock_guard<std::mutex> lock(rngMutex);
    n = rng();
  }
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(n));
  return target.parent_path() / (target.filename().string() + suffix);
}

void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // best effort: the rename itself is already atomic
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

void AtomicFile::SetWriteHookForTests(WriteHook hook) {
  std::lock_guard<std::mutex> lock(hookMutex);
  writeHook = std::move(hook);
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temp = TempPathFor(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw IoError(ErrnoText("cannot create", temp));
  WriteHook hook;
  {
    std::lock_guard<std::mutex> lock(hookMutex);
    hook = writeHook;
  }
  auto fail = [&](const std::string& message) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw IoError(message);
  };
  size_t written = 0;
  constexpr size_t kChunk = 64 * 1024;
  while (written < bytes.size()) {
    if (hook) {
      try {
        hook(written);
      } catch (const std::exception& e) {
        fail("cannot write " + temp.string() + ": " + e.what());
      }
    }
    size_t n = std::min(kChunk, bytes.size() - written);
    ssize_t w = ::write(fd, bytes.data() + written, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail(ErrnoText("cannot write", temp));
    }
    written += static_cast<size_t>(w);
  }
  if (::fsync(fd) != 0) fail(ErrnoText("cannot sync", temp));
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw IoError(ErrnoText("cannot close", temp));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string message = ErrnoText("cannot replace", path);
    ::unlink(temp.c_str());
    throw IoError(message);
  }
  SyncFolder(path.parent_path());
}

bool AtomicFile::Read(const std::filesystem::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    throw IoError(ErrnoText("cannot open", path));
  }
  out.clear();
  char buf[64 * 1024];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      std::string message = ErrnoText("cannot read", path);
      ::close(fd);
      throw IoError(message);
    }
    if (r == 0) break;
    out.append(buf, static_cast<size_t>(r));
  }
  ::close(fd);
  return true;
}

}  // namespace Platform
