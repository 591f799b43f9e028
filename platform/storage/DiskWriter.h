#pragma once
// The one worker that changes the files of the data folder. The main thread hands it finished
// bytes (a save is encoded where it is made) and goes on; the worker makes the changes one at
// a time, in the order they were handed over, each write atomic (AtomicFile), so a kill at any
// moment leaves every file as it was before or after one change, never torn.
//
// - A write of a file whose previous write is still waiting replaces that write's bytes in its
//   place in the queue: only the newest save of a record is written, and nothing queued after
//   the older one (say, setting a converted old save aside) moves ahead of it.
// - Reads through here see the queue (read-your-writes): the newest waiting bytes of a file, or
//   no file while its removal or setting aside waits; otherwise the file on disk.
// - A change that fails is logged as an error when it fails and returned by the next Flush.
//   A removal can be made to wait on a write (`after`): when that write fails, the file it
//   would have removed stays, so an older save gives way only to a newer one on disk.
// - Flush waits until everything queued is on disk; the game flushes when a scene ends and
//   before the process ends, and an exit handler flushes what a tool or test left queued.
// - A forked child starts its own worker for what is still queued.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform {

class DiskWriter {
 public:
  // Replaces the file with these bytes.
  static void Write(const std::filesystem::path& file, std::string bytes);
  // Removes the file; a missing file is no error. With `after`, only if the latest write of
  // that file queued before this succeeded.
  static void Remove(const std::filesystem::path& file, const std::filesystem::path& after = {});
  // Removes a file that must never be read again (a converted old save); when it cannot be
  // removed it is kept aside under `label` instead. `after` as for Remove. Returns the name it
  // would be kept under.
  static std::filesystem::path Retire(const std::filesystem::path& file, const std::string& label,
                                      const std::filesystem::path& after = {});
  // Renames the file beside itself with a time stamp (KeepAside). Returns the new name.
  static std::filesystem::path KeepAside(const std::filesystem::path& file, const std::string& label);

  // The file as it will be once the queue is written: false when there is (or will be) none.
  // Throws IoError when the file on disk cannot be read (AtomicFile::Read).
  static bool Read(const std::filesystem::path& file, std::string& out, size_t maxBytes);
  static bool Exists(const std::filesystem::path& file);

  // Waits until every queued change is made. Returns the failures since the last flush, one
  // line each. Main thread (or any thread but the worker's).
  static std::vector<std::string> Flush();
  // Changes waiting or under way.
  static size_t Pending();
  // Changes that failed since the process started.
  static size_t FailureCount();
};

}  // namespace Platform
