#pragma once
// Base of the toolkit's components. Enabling or disabling any of them tells the interface
// system that the set of live interface components changed, so per-object lookups cached for
// the frame's layout and drawing are refreshed (and never point at a component that went).
#include "engine/scene/Component.h"

namespace Engine::UI {

class UIBehaviour : public Component {
 public:
  void OnEnable() final;
  void OnDisable() final;

 protected:
  UIBehaviour() = default;
  virtual void OnUIEnable() {}
  virtual void OnUIDisable() {}
};

}  // namespace Engine::UI
