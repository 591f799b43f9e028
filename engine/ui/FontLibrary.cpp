/*
 * Maps a style to one of two slots, opens that slot's font on the first request and hands out the
 * same object afterwards.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace Engine::UI {

namespace {
const char* const kFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
}

FontLibrary::FontLibrary(std::string folder) : folder_(std::move(folder)) {}
FontLibrary::~FontLibrary() = default;

Font& FontLibrary::Get(FontStyle style) {
  // The index picks the file name and also becomes the font's id, which glyph cache keys use to
  // tell fonts apart.
  int i = style == FontStyle::Bold ? 1 : 0;
  if (!fonts_[i]) {
    std::string path = folder_ + "/" + kFiles[i];
    fonts_[i] = Font::Open(path, static_cast<uint8_t>(i));
    if (fonts_[i]->IsFallback())
      Log::Error("font file missing or unreadable: " + path +
                 " (texts in it show boxes; install fonts-dejavu-core)");
  }
  return *fonts_[i];
}

}  // namespace Engine::UI
