/*
 * Writes and reads RGBA images through libpng's simplified API, with tightly packed rows of four
 * bytes per pixel. Both functions return false and fill the error text on failure, and leave that
 * text alone on success.
 */
#include "engine/window/PngFile.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Engine {

bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
              std::string& error) {
  // The sides are widened before multiplying, so the product is not computed in int. A 2 by 2
  // image needs exactly 16 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no pixels to write";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const std::string temporary = path + ".tmp";
  if (!png_image_write_to_file(&image, temporary.c_str(), 0, rgba.data(), 0, nullptr)) {
    error = std::string("cannot write ") + path + ": " + image.message;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = "cannot write " + path + ": " + ec.message();
    // The message is already copied, so reusing ec for the clean-up loses nothing.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, PixelImage& out, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = "cannot read " + path + ": " + image.message;
    return false;
  }
  // Must be set between the two read calls: it makes libpng convert to RGBA, and PNG_IMAGE_SIZE
  // depends on it.
  image.format = PNG_FORMAT_RGBA;
  // The output changes before decoding finishes, so its contents count only when the function
  // returns true.
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace Engine
