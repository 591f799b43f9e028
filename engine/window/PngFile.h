#pragma once
// PNG files of RGBA8 pixels, top row first: screenshots, and the tests that look at them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Writes through a temporary file renamed into place, so a failed write leaves no torn file.
// False with the reason in `error`.
bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
              std::string& error);
bool ReadPng(const std::string& path, PixelImage& image, std::string& error);

}  // namespace Engine
