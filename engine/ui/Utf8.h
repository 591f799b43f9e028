#pragma once
// UTF-8 decoding for texts. Broken sequences decode as U+FFFD, one per bad byte, so a damaged
// string still shows everything that can be read.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine::UI {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `i` and advances `i` past it.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace Engine::UI
