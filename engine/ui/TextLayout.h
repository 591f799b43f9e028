#pragma once
// Lays a text out in lines: rich-text runs, word wrapping at spaces (a word longer than the
// line is broken between letters), explicit line breaks, kerning, and alignment in a box.
// Units are canvas units. Coordinates run from the box's top-left corner, x right, y down.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextTypes.h"

namespace Engine::UI {

class FontLibrary;

struct TextSettings {
  float fontSize = 32;
  FontStyle fontStyle = FontStyle::Normal;
  bool richText = true;
  bool wordWrap = true;
  float lineSpacing = 1;  // a factor of the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
  uint32_t codepoint = 0;
  FontStyle style = FontStyle::Normal;
  float size = 0;
  float x = 0;         // pen position
  float baseline = 0;  // y of the baseline
  float advance = 0;
  Color color;
  bool hasColor = false;  // a colour tag applies; otherwise the text's colour does
  int16_t link = -1;
  uint16_t line = 0;
};

struct LaidLine {
  float x = 0;  // left edge after alignment
  float top = 0;
  float height = 0;
  float baseline = 0;
  float width = 0;  // without trailing spaces
  uint32_t firstGlyph = 0;
  uint32_t glyphCount = 0;
};

class TextLayout {
 public:
  // A text laid out again is one that changes (a counter, a timer): from then on it keeps room
  // for kRoomForChanges characters, so a counter that gains a digit allocates nothing.
  static constexpr size_t kRoomForChanges = 24;

  // `boxWidth` wraps (when settings.wordWrap and > 0) and aligns; `boxHeight` aligns.
  void Build(std::string_view text, const TextSettings& settings, float boxWidth, float boxHeight,
             FontLibrary& fonts);

  const std::vector<LaidGlyph>& Glyphs() const { return glyphs_; }
  const std::vector<LaidLine>& Lines() const { return lines_; }
  const std::vector<std::string>& Links() const { return styled_.links; }
  float Width() const { return width_; }    // of the widest line
  float Height() const { return height_; }  // of all lines
  // The link whose characters (their advance across the line's height) hold `p`, or -1.
  int LinkAt(const Vector2& p) const;

 private:
  void FinishLine(uint32_t end, float breakSize, FontLibrary& fonts);
  void Align(const TextSettings& s, float boxWidth, float boxHeight);
  void ReserveForChanges();

  StyledText styled_;
  std::vector<LaidGlyph> glyphs_;
  std::vector<LaidLine> lines_;
  float lineSpacing_ = 1;
  float penY_ = 0;
  uint32_t lineStart_ = 0;
  float width_ = 0, height_ = 0;
  bool built_ = false;
};

}  // namespace Engine::UI
