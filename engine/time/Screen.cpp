/*
 * Stores the surface size in two atomics and raises any side below 1 to 1, which keeps Aspect's
 * divisor positive.
 */
#include "engine/time/Screen.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<int> width{1280};
std::atomic<int> height{720};
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
  width = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
}

}  // namespace Engine
