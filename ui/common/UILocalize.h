#pragma once
// Puts the localized text of Term into the text on its object when it wakes, so authored
// labels read in the player's language. Texts set by code are localized by that code.
#include <string>

#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::UI {

class UILocalize : public Engine::Component {
 public:
  std::string Term;

  static void Describe(Engine::TypeBuilder<UILocalize>& t);
  void Awake() override;
};

}  // namespace Corvans::UI
