/*
 * Translates between key codes and their names through one table indexed by the enum's value. The
 * names must therefore stand in exactly the enum's order; the static_assert catches a missing
 * name, not two that are swapped.
 */
#include "engine/input/KeyCode.h"

namespace Engine {

namespace {
// clang-format off
constexpr const char* kNames[kKeyCodeCount] = {
  "None",
  "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
  "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
  "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
  "Space", "Return", "Escape", "Tab", "Backspace", "Delete",
  "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
  "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(kNames[kKeyCodeCount - 1] != nullptr, "a name for every key");
}  // namespace

const char* KeyName(KeyCode key) {
  const int i = static_cast<int>(key);
  return i < kKeyCodeCount ? kNames[i] : "None";
}

// Exact, case-sensitive match: "Escape" is found, "escape" gives None. The search starts at 1
// because None is also the failure result.
KeyCode KeyFromName(std::string_view name) {
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (name == kNames[i]) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

}  // namespace Engine
