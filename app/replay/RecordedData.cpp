/*
 * Collects the data files a recording carries, and lays them out again in a separate folder for a
 * replay. Collecting skips what does not fit and adds a warning, while preparing stops at the
 * first failure and returns its reason. A folder object deletes only a temporary folder it made
 * itself.
 */
#include "app/replay/RecordedData.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/replay/ReplayFormat.h"
#include "platform/storage/AtomicFile.h"

namespace Corvans::App {

namespace fs = std::filesystem;
using Limits = Engine::ReplayLimits;

namespace {
// Searching backwards from position 0 matches only at the start of the name, so "analytics.db" and
// longer names such as "analytics.db-x" are both left out.
bool Carried(const std::string& name) {
  return name.rfind("analytics.db", 0) != 0 && !Platform::AtomicFile::IsTemporaryName(name);
}

bool ReadWhole(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
}  // namespace

std::vector<Engine::ReplayDataFile> DataFilesToRecord(const fs::path& folder, std::vector<std::string>& warnings) {
  std::vector<fs::path> paths;
  std::error_code ec;
  // A folder that cannot be opened yields no entries, so the result is empty and no warning is
  // added.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code typeError;
    if (entry.is_regular_file(typeError) && Carried(entry.path().filename().string())) paths.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting gives the same order for the same files, and it
  // decides which ones get in when the limits are reached.
  std::sort(paths.begin(), paths.end());
  std::vector<Engine::ReplayDataFile> files;
  size_t total = 0;
  for (const fs::path& path : paths) {
    const std::string name = path.filename().string();
    const std::uintmax_t size = fs::file_size(path, ec);
    std::string why;
    // The first reason found wins. The size of a single file is limited before it is added to the
    // total, so the sum cannot wrap. Skipped files do not count, so a small file may still fit
    // after a larger one was refused.
    if (!Engine::ReplayFormat::IsPlainFileName(name))
      why = "its name is not a plain file name";
    else if (ec || size > Limits::kFileBytes)
      why = "it is larger than " + std::to_string(Limits::kFileBytes >> 20) + " MiB";
    else if (files.size() == Limits::kFiles || total + size > Limits::kAllFileBytes)
      why = "the recording carries no more files";
    Engine::ReplayDataFile file{name, {}};
    if (why.empty() && !ReadWhole(path, file.bytes)) why = "it cannot be read";
    if (!why.empty()) {
      warnings.push_back("the data file '" + name + "' is not in the recording: " + why +
                         "; a replay may part from this run");
      continue;
    }
    total += file.bytes.size();
    files.push_back(std::move(file));
  }
  return files;
}

// The error code form keeps a failed removal from throwing out of the destructor.
ReplayDataFolder::~ReplayDataFolder() {
  std::error_code ec;
  if (temporary_) fs::remove_all(path_, ec);
}

bool ReplayDataFolder::Prepare(const std::string& requested, const std::vector<Engine::ReplayDataFile>& files,
                               std::string& error) {
  std::error_code ec;
  if (requested.empty()) {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and afterwards
    // the pattern holds the real path.
    std::string pattern = (fs::temp_directory_path(ec) / "corvans-replay-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
      error = "cannot make a temporary data folder for the replay";
      return false;
    }
    path_ = pattern;
    temporary_ = true;
  } else {
    path_ = requested;
    // A path that does not exist passes and is created below; a file or a folder with content is
    // refused.
    if (fs::exists(path_, ec) && !(fs::is_directory(path_, ec) && fs::is_empty(path_, ec))) {
      error = "a replay plays in a new or empty data folder, and " + path_.string() +
              " is not one (leave out --data-dir for a temporary one)";
      return false;
    }
    fs::create_directories(path_, ec);
  }
  for (const Engine::ReplayDataFile& file : files) {
    // The reader let only plain names through: nothing leads out of the folder.
    std::ofstream out(path_ / file.name, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    out.close();
    // Tested after close, so one check covers a failed open, write or final flush.
    if (!out) {
      error = "cannot write " + (path_ / file.name).string() + " for the replay";
      return false;
    }
  }
  return true;
}

}  // namespace Corvans::App
