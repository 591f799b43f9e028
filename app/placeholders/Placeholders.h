#pragma once
// Stand-ins for screens whose real controllers come with later work: the start-up splash's
// progress bar and the level's title bar with a way back to the menu.
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsLevel.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::App {

// Fills an image over `Duration` seconds of real time (the start-up waits that long).
class SplashProgress : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> Bar;
  float Duration = 4;

  static void Describe(Engine::TypeBuilder<SplashProgress>& t);
  void Start() override;
  void Update() override;

 private:
  double startedAt = 0;
};

// The level's title bar: the mission's name and number, and a button (or Escape) back to the
// menu, until the in-level interface arrives.
class LevelPlaceholder : public Plovex::Controllers::SignalReceiver, public Plovex::Common::IReceive<SignalStartMoving> {
 public:
  Engine::Ref<Engine::UI::Text> Title;
  Engine::Ref<Engine::UI::Text> Level;
  Engine::Ref<Engine::SceneObject> Hint;  // how to move, hidden once the player moves

  static void Describe(Engine::TypeBuilder<LevelPlaceholder>& t);
  void HandleSignal(const SignalStartMoving& signal) override;
  void Start() override;
  void Update() override;
  void OnClickMenu();

 private:
  // Escape leaves for the menu only while the bar's own Menu button is shown: a scene with the
  // level interface hides it, and the interface's back button answers Escape there.
  bool escapeToMenu = false;
};

}  // namespace Corvans::App
