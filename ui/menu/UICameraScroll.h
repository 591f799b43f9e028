#pragma once
// The map's scroll panel: an interface element over the whole map that takes its drags and
// mouse wheel and moves the main camera along z between the limits the map controller
// computed (MinCamaraZPosition, MaxCamaraZPosition), x and y untouched.
//  - drag: z += drag delta y x Speed, clamped, at once; the delta is in reference pixels of
//    the panel's canvas, so a drag covers the same part of the map at any window size. After
//    the release a flick glides on and dies out (Deceleration per second; 0: no glide).
//  - wheel: each notch sends the camera WheelStep further (away from the user: up the map),
//    clamped; the camera eases there (WheelSmoothing per second).
// A drag or a wheel turn stops any tween of the camera (the map's opening sweep). Because the
// panel covers the map, a tap on it (a press and release without a drag) is passed to the
// world below: the collider under it gets OnMouseDown, as a press beside the interface would.
// A hint on how to move the map, when authored, goes once the player has moved it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Camera;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::UI {

class UICameraScroll : public Engine::Component,
                       public Engine::UI::IBeginDragHandler,
                       public Engine::UI::IDragHandler,
                       public Engine::UI::IEndDragHandler,
                       public Engine::UI::IScrollHandler,
                       public Engine::UI::IPointerClickHandler {
 public:
  float Speed = 1;
  float WheelStep = 4;        // world units per notch
  float WheelSmoothing = 12;  // per second
  float Deceleration = 6;     // per second
  Engine::Ref<Engine::SceneObject> Hint;

  static void Describe(Engine::TypeBuilder<UICameraScroll>& t);

  void Start() override;
  void Update() override;
  void OnBeginDrag(Engine::UI::PointerEventData& e) override;
  void OnDrag(Engine::UI::PointerEventData& e) override;
  void OnEndDrag(Engine::UI::PointerEventData& e) override;
  void OnScroll(Engine::UI::PointerEventData& e) override;
  void OnPointerClick(Engine::UI::PointerEventData& e) override;

  float MinZPosition() const { return minZPosition; }
  float MaxZPosition() const { return maxZPosition; }
  bool IsGliding() const { return velocity != 0 || wheelGliding; }

 private:
  float CameraZ() const;
  void SetCameraZ(float z);
  float Clamp(float z) const;
  float CanvasScale() const;
  void TakeOverCamera();

  Engine::Ref<Engine::Camera> camera;
  float minZPosition = 0;
  float maxZPosition = 0;
  bool dragging = false;
  float dragMoved = 0;  // world units dragged since the last Update
  float velocity = 0;   // world units per second of the glide
  bool wheelGliding = false;
  float wheelTarget = 0;
};

}  // namespace Corvans::UI
