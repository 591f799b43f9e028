#pragma once
// The interface's fonts: DejaVu Sans and DejaVu Sans Bold from the system's font folder
// (Debian's fonts-dejavu-core), opened on first use. A missing file is logged once and its
// texts show boxes instead of letters; nothing fails.
#include <memory>
#include <string>

#include "engine/ui/TextTypes.h"

namespace Engine::UI {

class Font;

class FontLibrary {
 public:
  static constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";

  explicit FontLibrary(std::string folder = kSystemFolder);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  Font& Get(FontStyle style);
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::unique_ptr<Font> fonts_[2];
};

}  // namespace Engine::UI
