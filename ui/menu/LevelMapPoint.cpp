/*
 * Runs one point of the level map: its number, icon, looks, bobbing marker and tap. Whoever owns
 * the map fills it in and switches the state objects; Update only reads whether the selected look
 * is on. A tap changes nothing here, it just sends the level over the bus.
 */
#include "ui/menu/LevelMapPoint.h"

#include <cmath>
#include <string>

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Corvans::Entities {

namespace {
void Hide(const Engine::Ref<Engine::SceneObject>& o) {
  if (Engine::SceneObject* obj = o.Get()) obj->SetActive(false);
}
}  // namespace

void LevelMapPoint::Describe(Engine::TypeBuilder<LevelMapPoint>& t) {
  t.Field("TextLevelNumber", &LevelMapPoint::TextLevelNumber)
      .Field("StateUncompleted", &LevelMapPoint::StateUncompleted)
      .Field("StateCompleted", &LevelMapPoint::StateCompleted)
      .Field("StateNextLevel", &LevelMapPoint::StateNextLevel)
      .Field("StateSelected", &LevelMapPoint::StateSelected)
      .Field("SelectedMarker", &LevelMapPoint::SelectedMarker)
      .Field("StateLocked", &LevelMapPoint::StateLocked)
      .Field("TypeIcon", &LevelMapPoint::TypeIcon)
      .Field("IgnoreOnMouseDown", &LevelMapPoint::IgnoreOnMouseDown)
      .Field("SelectedBobHeight", &LevelMapPoint::SelectedBobHeight)
      .Field("SelectedBobSpeed", &LevelMapPoint::SelectedBobSpeed);
}

void LevelMapPoint::Awake() {
  // The rest height is taken once. Update adds its offset to this value and not to the current
  // height, so the marker cannot climb from frame to frame.
  if (Engine::SceneObject* marker = SelectedMarker.Get())
    selectedBaseY = marker->GetTransform().LocalPosition().y;
}

void LevelMapPoint::SetLevel(int value) {
  level = value;
  isBonus = false;
  if (Engine::TextMesh* text = TextLevelNumber.Get()) text->SetText(std::to_string(value));
}

// The selected look goes too, so a caller must switch it on again afterwards if the point is still
// the chosen one.
void LevelMapPoint::DisableStates() {
  Hide(StateUncompleted);
  Hide(StateCompleted);
  Hide(StateNextLevel);
  Hide(StateSelected);
  Hide(StateLocked);
}

void LevelMapPoint::SetTypeIcon(const Engine::AssetRef<Engine::UI::Sprite>& icon) {
  if (Engine::SpriteRenderer* r = TypeIcon.Get()) r->Sprite = icon;
}

void LevelMapPoint::Update() {
  Engine::SceneObject* selected = StateSelected.Get();
  Engine::SceneObject* marker = SelectedMarker.Get();
  if (selected == nullptr || marker == nullptr || !selected->ActiveSelf()) return;
  Engine::Transform& t = marker->GetTransform();
  Engine::Vector3 p = t.LocalPosition();
  const float phase = static_cast<float>(Engine::Time::RealtimeSinceStartup()) * SelectedBobSpeed;
  // Half of 1 + sin runs from 0 to 1, so the marker never sinks below its rest height. With a
  // height of 0.35, a sine of 0 lifts it 0.175 and a sine of 1 the full 0.35.
  p.y = selectedBaseY + SelectedBobHeight * 0.5f * (1.0f + std::sin(phase));
  t.SetLocalPosition(p);
}

void LevelMapPoint::OnMouseDown() {
  if (IgnoreOnMouseDown) return;
  Plovex::Common::ToolBox::Signals().Send(SignalUIChooseLevel{level, isBonus});
}

}  // namespace Corvans::Entities
