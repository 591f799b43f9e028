#pragma once
// Stand-ins for screens whose real controllers come with later work: the start-up splash's
// progress bar, the menu's summary of the player's progress with a button into the current
// level, and the level's title bar with a way back to the menu.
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

// Registers the scene's remote configuration and sends the launch events, as the menu does,
// and writes the saved progress into a text of the menu placeholder.
class MenuPlaceholder : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> Summary;
  Engine::Ref<Engine::UI::Text> SoundLabel;  // shows the sound switch; may be unset
  Engine::Ref<Engine::UI::Text> Notice;      // names the level Play opens; may be unset

  static void Describe(Engine::TypeBuilder<MenuPlaceholder>& t);
  void Awake() override;
  void Start() override;
  // The sound switch's button: flips the stored setting, tells the listeners, clicks.
  void OnClickSound();
  // The play button: opens the scene of the player's current level (ConfigLevel.SceneName).
  void OnClickPlay();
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
};

}  // namespace Corvans::App
