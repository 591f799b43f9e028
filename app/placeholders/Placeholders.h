#pragma once
// Stand-ins for screens whose real controllers come with later work: the start-up splash's
// progress bar.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
namespace UI {
class Image;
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

}  // namespace Corvans::App
