/*
 * Pairs the enumerators of the text enums with their names, for code that looks them up through
 * EnumEntries.
 */
#include "engine/ui/TextTypes.h"

namespace Engine::UI {

namespace {
constexpr EnumEntry<FontStyle> kStyles[] = {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}};
constexpr EnumEntry<TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};
}  // namespace

// The pointer only selects the overload by its type and is never read. The span views a static
// table, so it stays valid.
std::span<const EnumEntry<FontStyle>> EnumEntries(FontStyle*) {
  return kStyles;
}
std::span<const EnumEntry<TextAnchor>> EnumEntries(TextAnchor*) {
  return kAnchors;
}

}  // namespace Engine::UI
