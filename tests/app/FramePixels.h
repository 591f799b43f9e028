#pragma once
// How much of a frame read back from the window shows a colour, for the window tests that look
// at what a player sees.
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace AppTests {

// Pixels of the RGBA frame whose colour passes `test(r, g, b)`.
template <class F>
int CountPixels(const std::vector<uint8_t>& rgba, F test) {
  int n = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) n += test(rgba[i], rgba[i + 1], rgba[i + 2]);
  return n;
}

// A test passing colours within `tolerance` of (r, g, b) on every channel.
inline auto NearColour(int r, int g, int b, int tolerance) {
  return [=](int pr, int pg, int pb) {
    return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance;
  };
}

}  // namespace AppTests
