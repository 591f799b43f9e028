#pragma once
// The rich-text markup of interface texts, turned into styled characters:
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name>...</color>  (names: black, blue, green, orange,
//       purple, red, white, yellow; the value may be quoted)
//   <size=N|N%|+N|-N|Nem|Npx>...</size>  (N in canvas units, like the font size)
//   <link="id">...</link>  (the id is what a link hit test reports)
//   <b>...</b> (the bold face), <br> (a line break)
// Tags nest; unclosed ones run to the end. Anything else in angle brackets, including an
// unknown tag or a malformed value, stays in the text as written, so a typo shows on screen
// instead of silently eating words. "\n" (a newline, or a backslash and an n) breaks the line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/TextTypes.h"

namespace Engine::UI {

struct StyledChar {
  uint32_t codepoint = 0;  // '\n' for a line break
  float size = 0;
  Color color;  // the tag's colour when hasColor
  bool hasColor = false;
  FontStyle style = FontStyle::Normal;
  int16_t link = -1;  // index into the link ids, -1 outside links
};

struct StyledText {
  std::vector<StyledChar> chars;
  std::vector<std::string> links;
  void Clear() {
    chars.clear();
    links.clear();
  }
};

// With `rich` false only line breaks are interpreted. `out` is cleared first.
void ParseRichText(std::string_view text, bool rich, float size, FontStyle style, StyledText& out);

}  // namespace Engine::UI
