#pragma once
// Moving a file that cannot be read out of the way without losing it: it is renamed beside
// itself with a time stamp ("save.json" -> "save.json.unreadable-20261222T231712Z", with a
// counter when that name is taken), so a new file can start while the old one stays for
// support to look at.
#include <filesystem>
#include <string>

namespace Platform {

// The new path, or an empty path when the file could not be renamed.
std::filesystem::path KeepAside(const std::filesystem::path& file, const std::string& label = "unreadable");

}  // namespace Platform
