#pragma once
// The dialog shown when the whole squad has fallen: revive for hard currency (the squad
// heals and is immune while the dialog is up, and a revive brings one more soldier), or,
// once the countdown has run out, give up the level and return to the menu.
#include <cstdint>
#include <vector>

#include "core/signals/SignalReceiver.h"
#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::Controllers {
class DataHelper;
}

namespace Corvans::Data {

class UIDialogDeath : public Plovex::Controllers::SignalReceiver {
 public:
  float TimerStartTime = 5;  // seconds before giving up is offered
  Engine::Ref<Engine::SceneObject> TimerBackground;
  Engine::Ref<Engine::UI::Image> ImageTimer;  // radial
  Engine::Ref<Engine::UI::Text> TextTimer;
  Engine::Ref<Engine::SceneObject> SaveListParent;
  Engine::AssetRef<Engine::Template> TemplateSaveListItem;  // a text
  Engine::Ref<Engine::UI::Button> ButtonOnlyReviveHard;     // its UIButtonSimple shows the price
  Engine::Ref<Engine::UI::Button> ButtonNoThanks;
  // Offered to a player short of the revive price: a revive through the reward offers, at
  // most MaxOfferRevives times per level.
  Engine::Ref<Engine::UI::Button> ButtonReviveOffer;
  int32_t MaxOfferRevives = 1;
  // The price's colour, and its colour while the player cannot pay it.
  Engine::Color PriceColor = Engine::Color::White();
  Engine::Color PriceColorShort{1.0f, 0.45f, 0.4f, 1.0f};

  static void Describe(Engine::TypeBuilder<UIDialogDeath>& t);
  void Awake() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update() override;

  void OnClickReviveHard();
  void OnClickReviveOffer();
  void OnClickNo();
  void Revive();

 private:
  void BuildSaveList();
  void AddSaveLine(const char* key);
  void ShowPrice();

  float timer = 0;
  int lastRoundTime = 0;
  int reviveHardPrice = 0;
  Engine::Tween fillTween;
  bool leaving = false;
  int offerRevives = 0;
};

}  // namespace Corvans::Data
