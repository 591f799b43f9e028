#include "platform/storage/KeepAside.h"

#include <ctime>

namespace Platform {

std::filesystem::path KeepAside(const std::filesystem::path& file, const std::string& label) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  std::filesystem::path base = file;
  base += "." + label + "-" + stamp;
  std::filesystem::path aside = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  std::filesystem::rename(file, aside, ec);
  return ec ? std::filesystem::path() : aside;
}

}  // namespace Platform
