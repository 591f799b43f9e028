#pragma once
// Small value types shared by texts and layout groups.
#include <span>

#include "engine/data/EnumEntry.h"

namespace Engine::UI {

enum class FontStyle { Normal, Bold };
std::span<const EnumEntry<FontStyle>> EnumEntries(FontStyle*);

// Where content sits inside a rectangle: a text's lines, a layout group's children.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
std::span<const EnumEntry<TextAnchor>> EnumEntries(TextAnchor*);

// 0, 0.5 or 1: the share of free space left of (above) the content.
inline float HorizontalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float VerticalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace Engine::UI
