#pragma once
// Pauses the game (TimeHelper.SetPause) while its object is shown: put it on a dialog that
// must stop the fight behind it. Interface animations run on real time and go on.
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::UI {

class UIPauseGame : public Engine::Component {
 public:
  static void Describe(Engine::TypeBuilder<UIPauseGame>& t);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Corvans::UI
