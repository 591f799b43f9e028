/*
 * Works out a canvas's scale and size from the screen and its scaler, and signs the canvas on and
 * off with the interface system as it is enabled and disabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("SortingOrder", &Canvas::SortingOrder);
}

// Comparing the exact type is enough because Canvas is final; components no longer alive are
// skipped.
Canvas* Canvas::Of(const SceneObject& o) {
  const TypeInfo* type = &TypeOf<Canvas>();
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (&c->Type() == type && c->IsAlive()) return static_cast<Canvas*>(c);
  }
  return nullptr;
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = Owner().GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->Enabled()) return 1.0f;
  return scaler->ComputeScale(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

// A 1920 x 1080 screen at scale 2 gives 960 x 540 units.
Vector2 Canvas::Size() const {
  float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

// Starts at the parent and climbs to the top; disabled canvases on the way do not count.
bool Canvas::IsRootCanvas() const {
  for (SceneObject* p = Owner().Parent(); p != nullptr; p = p->Parent())
    if (const Canvas* c = Of(*p); c && c->IsActiveAndEnabled()) return false;
  return true;
}

void Canvas::ReportMissingRect() {
  if (reportedMissingRect_) return;
  reportedMissingRect_ = true;
  Log::Error("canvas '" + Owner().Path() + "' has no RectTransform: it is neither laid out nor drawn");
}

void Canvas::OnUIEnable() {
  // The serial records enabling order, so enabling again takes a new one.
  if (UISystem* ui = UISystem::Current()) enableSerial_ = ui->AddCanvas(*this);
}

void Canvas::OnUIDisable() {
  if (UISystem* ui = UISystem::Current()) ui->RemoveCanvas(*this);
}

}  // namespace Engine::UI
