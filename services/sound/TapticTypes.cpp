/*
 * Pairs the haptic values with their names in one constant table. The returned span views static
 * storage, so callers may keep it without copying.
 */
#include "services/sound/TapticTypes.h"

namespace Corvans::Configs {

std::span<const Engine::EnumEntry<TapticTypes>> EnumEntries(TapticTypes*) {
  static constexpr Engine::EnumEntry<TapticTypes> entries[] = {
      {"Light", TapticTypes::Light},     {"Medium", TapticTypes::Medium},   {"Hard", TapticTypes::Hard},
      {"Success", TapticTypes::Success}, {"Warning", TapticTypes::Warning}, {"Error", TapticTypes::Error}};
  return entries;
}

}  // namespace Corvans::Configs
