/*
 * Decodes one code point per call; the index must be inside the string, and each failure advances
 * it by a single byte.
 */
#include "engine/ui/Utf8.h"

namespace Engine::UI {

uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) {
    ++i;
    return kReplacementCharacter;
  }
  // For E2 82 AC, extra is 2, the mask 0x0F leaves 2, and the loop builds 0x20AC.
  uint32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacementCharacter;
    }
    cp = cp << 6 | (b & 0x3F);
  }
  // The smallest value each length may encode: C0 80 gives 0, below 0x80, so it is refused.
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacementCharacter;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace Engine::UI
