#pragma once
// A rectangle filled with a colour or a sprite. Modes: Simple (the sprite stretched over the
// rectangle), Sliced (nine-sliced by the sprite's borders, so rounded corners keep their size),
// Filled (only FillAmount of it, 0..1, cut horizontally, vertically or radially; countdowns
// and progress bars). FillOrigin picks the side the fill starts from:
//   Horizontal: 0 left, 1 right.  Vertical: 0 bottom, 1 top.
//   Radial90 (around a corner): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 (around an edge's middle): 0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (around the centre): 0 bottom, 1 right, 2 top, 3 left.
// FillAmount, Color and the Sprite are plain fields for tweens and game code.
#include <cstdint>
#include <span>

#include "engine/data/Asset.h"
#include "engine/data/EnumEntry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

enum class ImageMode { Simple, Sliced, Filled };
std::span<const EnumEntry<ImageMode>> EnumEntries(ImageMode*);
enum class ImageFill { Horizontal, Vertical, Radial90, Radial180, Radial360 };
std::span<const EnumEntry<ImageFill>> EnumEntries(ImageFill*);

class Image final : public Graphic {
 public:
  AssetRef<Engine::UI::Sprite> Sprite;
  ImageMode Mode = ImageMode::Simple;
  ImageFill FillMethod = ImageFill::Radial360;
  int32_t FillOrigin = 0;
  float FillAmount = 1;
  bool FillClockwise = true;
  bool PreserveAspect = false;

  static void Describe(TypeBuilder<Image>& t);
  void Emit(GraphicContext& ctx) override;
  // The sprite's size; 0 without a sprite.
  float PreferredSize(Axis axis, float width) override;
  // Sizes the rectangle to the sprite.
  void SetNativeSize();
};

}  // namespace Engine::UI
