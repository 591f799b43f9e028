/*
 * AsideName only picks a name and changes nothing on disk, so a caller can queue the rename for
 * later; MoveAside does the rename and reports an IoError as false.
 */
#include "platform/storage/KeepAside.h"

#include <ctime>

#include "platform/storage/FileOps.h"

namespace Platform {

std::filesystem::path AsideName(const std::filesystem::path& file, const std::string& label,
                                bool (*taken)(const std::filesystem::path&)) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  std::filesystem::path base = file;
  base += "." + label + "-" + stamp;
  auto used = [taken](const std::filesystem::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name.
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec)) || (taken && taken(p));
  };
  std::filesystem::path aside = base;
  // The second candidate ends in "-2", the third in "-3"; each starts again from base so that
  // suffixes do not pile up.
  for (int n = 2; used(aside) && n < 1000; ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  return aside;
}

bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
  try {
    FileOps::Rename(file, aside);
    return true;
  } catch (const IoError&) {
    return false;
  }
}

std::filesystem::path KeepAside(const std::filesystem::path& file, const std::string& label) {
  std::filesystem::path aside = AsideName(file, label);
  return MoveAside(file, aside) ? aside : std::filesystem::path();
}

}  // namespace Platform
