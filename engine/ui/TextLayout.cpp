/*
 * Places styled characters one after another on a pen line and cuts that line wherever a break or
 * the box width demands it. Build drives everything: it parses the text, appends glyphs with x
 * relative to their line, and calls FinishLine to fix each line's height and baseline. Align runs
 * last, once all sizes are known, and shifts lines and glyphs into the box. LinkAt relies on those
 * final positions.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"

namespace Engine::UI {

namespace {
bool IsSpace(uint32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0x3000;
}
}  // namespace

void TextLayout::Build(std::string_view text, const TextSettings& s, float boxWidth, float boxHeight,
                       FontLibrary& fonts) {
  if (built_) ReserveForChanges();
  built_ = true;
  ParseRichText(text, s.richText, s.fontSize, s.fontStyle, styled_);
  glyphs_.clear();
  lines_.clear();
  lineSpacing_ = s.lineSpacing > 0 ? s.lineSpacing : 1.0f;
  penY_ = 0;
  lineStart_ = 0;
  width_ = height_ = 0;
  const bool wrap = s.wordWrap && boxWidth > 0;
  const float limit = boxWidth + 1e-3f;  // rounding must not push a word that fits onto the next line
  float penX = 0;
  // Index in glyphs_ of the current line's latest space, -1 when there is none to break after.
  int lastSpace = -1;

  for (const StyledChar& c : styled_.chars) {
    if (c.codepoint == '\n') {
      FinishLine(static_cast<uint32_t>(glyphs_.size()), c.size, fonts);
      penX = 0;
      lastSpace = -1;
      continue;
    }
    Font& font = fonts.Get(c.style);
    float advance = (c.codepoint == '\t' ? font.Advance(' ') * 4 : font.Advance(c.codepoint)) * c.size;
    float kern = 0;
    // Kerning needs a neighbour on the same line in the same style and size; the first glyph of a
    // line gets none.
    if (glyphs_.size() > lineStart_) {
      const LaidGlyph& prev = glyphs_.back();
      if (prev.style == c.style && prev.size == c.size)
        kern = font.Kerning(prev.codepoint, c.codepoint) * c.size;
    }
    // Spaces never start a new line, they run past the edge instead. A line's first glyph is
    // accepted even when wider than the box, so no empty line arises here.
    if (wrap && !IsSpace(c.codepoint) && penX + kern + advance > limit && glyphs_.size() > lineStart_) {
      if (lastSpace >= static_cast<int>(lineStart_)) {
        // Break after the last space: the word so far moves to the next line.
        uint32_t moveFrom = static_cast<uint32_t>(lastSpace) + 1;
        if (moveFrom == glyphs_.size()) kern = 0;
        // With 10-unit glyphs and a box of 50, "ab cde" overflows at e: c at 30 is the first to
        // move, so shift is 30, c and d land at 0 and 10, and the pen goes from 50 to 20 for e. If
        // nothing follows the space, the shift is the whole pen position.
        float shift = moveFrom < glyphs_.size() ? glyphs_[moveFrom].x : penX;
        FinishLine(moveFrom, c.size, fonts);
        for (uint32_t k = moveFrom; k < glyphs_.size(); ++k)
          glyphs_[k].x -= shift;
        penX -= shift;
      } else {
        FinishLine(static_cast<uint32_t>(glyphs_.size()), c.size, fonts);
        penX = 0;
        kern = 0;
      }
      lastSpace = -1;
    }
    penX += kern;
    LaidGlyph g;
    g.codepoint = c.codepoint;
    g.style = c.style;
    g.size = c.size;
    g.x = penX;
    g.advance = advance;
    g.color = c.color;
    g.hasColor = c.hasColor;
    g.link = c.link;
    if (IsSpace(c.codepoint)) lastSpace = static_cast<int>(glyphs_.size());
    glyphs_.push_back(g);
    penX += advance;
  }
  // Closes the last line, so a text ending in a break gains an empty line. A text with no
  // characters has no lines and height 0.
  if (!styled_.chars.empty()) FinishLine(static_cast<uint32_t>(glyphs_.size()), s.fontSize, fonts);
  Align(s, boxWidth, boxHeight);
}

void TextLayout::ReserveForChanges() {
  if (glyphs_.capacity() >= kRoomForChanges) return;
  styled_.chars.reserve(kRoomForChanges);
  glyphs_.reserve(kRoomForChanges);
  lines_.reserve(4);
}

// Closes the line [lineStart_, end) and starts the next at `end`. Glyphs beyond `end` may already
// exist: they are the word being moved down, and Build shifts them afterwards.
void TextLayout::FinishLine(uint32_t end, float breakSize, FontLibrary& fonts) {
  LaidLine line;
  line.firstGlyph = lineStart_;
  line.glyphCount = end - lineStart_;
  line.top = penY_;
  float size = 0, ascent = 0, lineHeight = 0, descent = 0;
  for (uint32_t k = lineStart_; k < end; ++k) {
    const LaidGlyph& g = glyphs_[k];
    Font& f = fonts.Get(g.style);
    size = std::max(size, g.size);
    ascent = std::max(ascent, f.Ascender() * g.size);
    descent = std::min(descent, f.Descender() * g.size);
    lineHeight = std::max(lineHeight, f.LineHeight() * g.size);
    // Skipping spaces drops only trailing ones from the width, as the right edge of a later glyph
    // covers those inside the line.
    if (!IsSpace(g.codepoint)) line.width = std::max(line.width, g.x + g.advance);
  }
  if (line.glyphCount == 0) {  // an empty line keeps the height of the text around the break
    Font& f = fonts.Get(FontStyle::Normal);
    ascent = f.Ascender() * breakSize;
    descent = f.Descender() * breakSize;
    lineHeight = f.LineHeight() * breakSize;
  }
  // With ascent 30, descent -10, line height 40 and spacing 1.5, the height is 60; half of the
  // extra 20 goes on top, putting the baseline 40 below the line's top.
  line.height = lineHeight * lineSpacing_;
  // Extra leading is shared above and below the glyphs.
  line.baseline = line.top + ascent + (line.height - (ascent - descent)) * 0.5f;
  for (uint32_t k = lineStart_; k < end; ++k) {
    glyphs_[k].baseline = line.baseline;
    glyphs_[k].line = static_cast<uint16_t>(std::min<size_t>(lines_.size(), 0xffff));
  }
  penY_ += line.height;
  lines_.push_back(line);
  lineStart_ = end;
  width_ = std::max(width_, line.width);
  height_ = penY_;
}

// Adds offsets in place, so it may run only once per Build. Content larger than the box gives
// negative free space: centred, it sticks out equally on both sides. width_ and height_ stay
// untouched, so measuring with a zero box works.
void TextLayout::Align(const TextSettings& s, float boxWidth, float boxHeight) {
  float fx = HorizontalFraction(s.alignment), fy = VerticalFraction(s.alignment);
  float dy = (boxHeight - height_) * fy;
  for (LaidLine& line : lines_) {
    line.x = (boxWidth - line.width) * fx;
    line.top += dy;
    line.baseline += dy;
    for (uint32_t k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
      glyphs_[k].x += line.x;
      glyphs_[k].baseline += dy;
    }
  }
}

int TextLayout::LinkAt(const Vector2& p) const {
  for (const LaidGlyph& g : glyphs_) {
    if (g.link < 0) continue;
    const LaidLine& line = lines_[g.line];
    // Half-open ranges, so a point on the border of two glyphs without kerning belongs to the
    // right one only.
    if (p.x >= g.x && p.x < g.x + g.advance && p.y >= line.top && p.y < line.top + line.height) return g.link;
  }
  return -1;
}

}  // namespace Engine::UI
