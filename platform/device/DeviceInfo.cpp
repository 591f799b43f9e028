/*
 * Answers questions about the machine from system files, uname and environment variables, with a
 * fallback where a source is missing or empty, and makes random identifiers. The model, system and
 * locale are read anew on each call. The advertising id is one of the random identifiers: made on
 * the first request, then kept in the preferences and given again.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/core/MainThreadQueue.h"
#include "platform/storage/Preferences.h"

namespace Platform {

namespace {
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
    line.pop_back();
  return line;
}

std::string OsRelease(const std::string& key) {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string v = line.substr(key.size() + 1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    return v;
  }
  return "";
}

// "pt_BR.UTF-8@euro" -> "pt_BR".
std::string LocaleName(std::string value) {
  auto cut = value.find_first_of(".@");
  if (cut != std::string::npos) value.resize(cut);
  // Tested after the cut, so C.UTF-8 also counts as no locale.
  if (value == "C" || value == "POSIX") return "";
  return value;
}

}  // namespace

std::string DeviceInfo::DeviceModel() {
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (!product.empty() && product != "None") return product;
  char host[256] = {0};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
  return "unknown";
}

std::string DeviceInfo::OperatingSystem() {
  std::string name = OsRelease("PRETTY_NAME");
  utsname u{};
  if (uname(&u) == 0) {
    if (name.empty()) name = u.sysname;
    name += std::string(" (kernel ") + u.release + ")";
  }
  return name.empty() ? "Linux" : name;
}

std::string DeviceInfo::SystemLocale() {
  // The order in which the C library picks the messages' language.
  if (const char* language = std::getenv("LANGUAGE"); language && *language) {
    std::string first(language);
    // Only the first entry counts: pt_BR:en gives pt_BR. Without a colon, find returns npos and
    // min keeps the full length.
    first.resize(std::min(first.find(':'), first.size()));
    if (auto name = LocaleName(first); !name.empty()) return name;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set decides, even if it gives no name: LC_ALL=C hides LANG=pt_BR.
    if (value && *value) return LocaleName(value);
  }
  return "";
}

std::string DeviceInfo::AppVersion() {
  return CORVANS_VERSION;
}

std::string DeviceInfo::NewIdentifier() {
  std::random_device rd;
  std::mt19937_64 rng((static_cast<uint64_t>(rd()) << 32) ^ rd());
  uint64_t a = rng(), b = rng();
  a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  // Forces the top two bits to 10, so the fourth group starts with 8, 9, a or b; a leading f, for
  // example, becomes b.
  b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return text;
}

void DeviceInfo::RequestAdvertisingIdAsync(std::function<void(const std::string&, const std::string&)> done) {
  Engine::MainThreadQueue::Post([done = std::move(done)] {
    // The lookup runs inside the posted task, so a second request already queued finds the id the
    // first one saved instead of making another.
    std::string id = Preferences::GetString("advertising_id");
    if (id.empty()) {
      id = DeviceInfo::NewIdentifier();
      Preferences::SetString("advertising_id", id);
      Preferences::Save();
    }
    done(id, "");
  });
}

}  // namespace Platform
