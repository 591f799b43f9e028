#pragma once
// Insets from the four edges of a rectangle: the padding of a layout group, the borders of a
// nine-sliced sprite.

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

struct RectOffset {
  float Left = 0;
  float Right = 0;
  float Top = 0;
  float Bottom = 0;

  static void Describe(TypeBuilder<RectOffset>& t);
  float Horizontal() const { return Left + Right; }
  float Vertical() const { return Top + Bottom; }
  bool IsZero() const { return Left == 0 && Right == 0 && Top == 0 && Bottom == 0; }
};

}  // namespace Engine::UI
