#pragma once
// The root of an interface tree drawn over the screen. Its object needs a RectTransform,
// which the canvas sizes to the screen divided by its scale factor (from a CanvasScaler on the
// same object, else 1), centred on the screen. Canvases draw in SortingOrder (higher on top;
// equal orders in the order they were enabled). A canvas inside another canvas is drawn as
// part of its parent's tree and only groups its children.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Engine::UI {

class Canvas final : public UIBehaviour {
 public:
  int32_t SortingOrder = 0;

  static void Describe(TypeBuilder<Canvas>& t);
  // The object's canvas, found without a dynamic cast.
  static Canvas* Of(const SceneObject& object);

  // Canvas units to screen pixels, for the current screen size.
  float ScaleFactor() const;
  // The canvas rectangle in canvas units.
  Vector2 Size() const;
  // No enabled canvas above it.
  bool IsRootCanvas() const;
  uint64_t EnableSerial() const { return enableSerial_; }
  // Says once that a canvas without a RectTransform cannot be laid out.
  void ReportMissingRect();

 protected:
  void OnUIEnable() override;
  void OnUIDisable() override;

 private:
  uint64_t enableSerial_ = 0;
  bool reportedMissingRect_ = false;
};

}  // namespace Engine::UI
