/*
 * Turns events, numbers, hashes and file bytes into the text of a recording, and decodes base64
 * and checks file names for the way back. The Append functions add to the end of the caller's
 * string, so a line can be built up piece by piece in one buffer.
 */
#include "engine/replay/ReplayFormat.h"

#include <array>
#include <charconv>

namespace Engine::ReplayFormat {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, or -1 for a character outside it, '=' included; DecodeBase64 deals
// with padding before it asks.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// ReplayReader matches these same words in ReadEvent, so a word changed here must change there
// too. Input events leave the first switch and are named by their input type in the second.
const char* EventWord(const DeviceEvent& e) {
  switch (e.type) {
    case DeviceEventType::ScreenSize: return "screen";
    case DeviceEventType::Focus: return "focus";
    case DeviceEventType::Pause: return "pause";
    case DeviceEventType::Quit: return "quit";
    case DeviceEventType::Input: break;
  }
  switch (e.input.type) {
    case InputEventType::PointerDown: return "down";
    case InputEventType::PointerMove: return "move";
    case InputEventType::PointerUp: return "up";
    case InputEventType::KeyDown: return "key-down";
    case InputEventType::KeyUp: return "key-up";
    case InputEventType::Axes: return "axes";
    case InputEventType::Scroll: return "wheel";
  }
  return "?";
}

// std::to_chars ignores the locale, so the decimal point is the same on every machine.
void AppendFloat(std::string& out, float value) {
  std::array<char, 32> text;
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
  out.append(text.data(), ec == std::errc() ? end : text.data());
}

void AppendInt(std::string& out, long long value) {
  std::array<char, 24> text;
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
  out.append(text.data(), ec == std::errc() ? end : text.data());
}

void AppendHash(std::string& out, uint64_t hash) {
  for (int shift = 60; shift >= 0; shift -= 4) out.push_back("0123456789abcdef"[(hash >> shift) & 0xf]);
}

// Three bytes become four characters of six bits each. A rest of one or two bytes is filled with
// zero bits and padded: "Ma" gives v = 0x4d6100, the sextets 19, 22 and 4, and so "TWE=".
void AppendBase64(std::string& out, std::string_view bytes) {
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                       static_cast<uint8_t>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
  }
  const size_t rest = bytes.size() - i;
  if (rest == 0) return;
  uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
  if (rest == 2) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
  out.push_back(kAlphabet[(v >> 18) & 63]);
  out.push_back(kAlphabet[(v >> 12) & 63]);
  out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
  out.push_back('=');
}

// Padding is accepted in the last group only; elsewhere '=' fails in Sextet. On failure, `out`
// keeps the groups decoded before the bad one.
bool DecodeBase64(std::string_view text, std::string& out) {
  if (text.empty() || text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      // Padded places count as zero bits: "TWE=" has pad 1, gives 0x4d6100 and yields the two
      // bytes "Ma".
      const int s = k >= 4 - pad ? 0 : Sextet(text[i + static_cast<size_t>(k)]);
      if (s < 0) return false;
      v = v << 6 | static_cast<uint32_t>(s);
    }
    out.push_back(static_cast<char>(v >> 16));
    if (pad < 2) out.push_back(static_cast<char>(v >> 8 & 0xff));
    if (pad < 1) out.push_back(static_cast<char>(v & 0xff));
  }
  return true;
}

// Letters are compared by range rather than with isalpha, whose answer depends on the locale.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace Engine::ReplayFormat
