#pragma once
// Keys the engine knows by name. The window layer maps its device codes onto these; keys it
// cannot map are dropped there.
#include <cstdint>
#include <string_view>

namespace Engine {

// clang-format off
enum class KeyCode : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count  // not a key: the number of codes
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The key's name as written above ("Escape", "Alpha1"); "None" for None and codes out of range.
const char* KeyName(KeyCode key);
// The key of that name; None for no key of the engine.
KeyCode KeyFromName(std::string_view name);

}  // namespace Engine
