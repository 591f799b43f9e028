#pragma once
// Reading a frame's picture (RGBA bytes) in tests of what the window shows.
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace AppTests {

// Pixels of the frame whose colour passes the test: how much of the picture shows it.
template <class F>
int Count(const std::vector<uint8_t>& rgba, F test) {
  int n = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    n += test(rgba[i], rgba[i + 1], rgba[i + 2]);
  return n;
}

// A colour within `tolerance` of (r, g, b) in each channel.
inline auto Near(int r, int g, int b, int tolerance) {
  return [=](int pr, int pg, int pb) {
    return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance;
  };
}

}  // namespace AppTests
