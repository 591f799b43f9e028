#pragma once
// The size of the drawing surface in pixels: the window's, or 1280x720 when headless.

namespace Engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static float Aspect() { return Height() > 0 ? static_cast<float>(Width()) / static_cast<float>(Height()) : 1.0f; }
};

}  // namespace Engine
