#pragma once
// The words and encodings the replay reader and writer share (see README.md).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/DeviceEvent.h"

namespace Engine::ReplayFormat {

inline constexpr std::string_view kMagic = "corvans-replay";
inline constexpr int kFormat = 1;
// Data files are carried as base64 in lines of this many characters (the last may be shorter).
inline constexpr size_t kBase64Line = 76;

// The word of an event ("down", "key-up", "screen"...).
const char* EventWord(const DeviceEvent& e);

// Appends the shortest text that reads back as exactly this float.
void AppendFloat(std::string& out, float value);
void AppendInt(std::string& out, long long value);
// Sixteen lowercase hexadecimal digits.
void AppendHash(std::string& out, uint64_t hash);

// Base64 (RFC 4648, with padding).
void AppendBase64(std::string& out, std::string_view bytes);
// Appends the decoded bytes; false on anything but base64 in groups of four.
bool DecodeBase64(std::string_view text, std::string& out);

// A data file's name is a plain file name: 1 to 64 of letters, digits, '.', '_' and '-',
// and not "." or "..". Nothing of it can lead out of the folder it is written to.
bool IsPlainFileName(std::string_view name);

}  // namespace Engine::ReplayFormat
