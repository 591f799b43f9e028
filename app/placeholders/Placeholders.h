#pragma once
// Stand-ins for screens whose real controllers come with later work: the start-up splash's
// progress bar and the menu's summary of the player's progress.
#include "engine/scene/Component.h"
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

  static void Describe(Engine::TypeBuilder<MenuPlaceholder>& t);
  void Awake() override;
  void Start() override;
  // The sound switch's button: flips the stored setting, tells the listeners, clicks.
  void OnClickSound();
};

}  // namespace Corvans::App
