#pragma once
// Moving a file that cannot be read out of the way without losing it: it is renamed beside
// itself with a time stamp ("save.json" -> "save.json.unreadable-20261222T231712Z", with a
// counter when that name is taken), so a new file can start while the old one stays for
// support to look at.
#include <filesystem>
#include <string>

namespace Platform {

// A free name beside `file` for `label`, not taken on disk nor by any of `taken`.
std::filesystem::path AsideName(const std::filesystem::path& file, const std::string& label,
                                bool (*taken)(const std::filesystem::path&) = nullptr);

// Renames `file` to `aside`. False (and nothing changed) when it could not be renamed.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside);

// Both at once, now: the new path, or an empty path when the file could not be renamed.
// The game's files go aside through DiskWriter::KeepAside, in order with their writes.
std::filesystem::path KeepAside(const std::filesystem::path& file, const std::string& label = "unreadable");

}  // namespace Platform
