#include "app/autopilot/Screen.h"

#include "engine/scene/SceneObject.h"

namespace Corvans::App::Autopilot {

// Cleared, not freed: a look every few frames does not allocate once warmed up.
void Screen::Clear() {
  buttons.clear();
  squadSeen = false;
  squad = {};
  enemies.clear();
  road.clear();
  healingPoints.clear();
  bases.clear();
  retreatArrow = false;
  joystick = false;
  money.clear();
  dialogs.clear();
}

const SeenButton* Screen::FindButton(std::string_view name, std::string_view parent) const {
  for (const SeenButton& b : buttons) {
    if (b.object->Name() != name) continue;
    if (!parent.empty() && (b.object->Parent() == nullptr || b.object->Parent()->Name() != parent)) continue;
    return &b;
  }
  return nullptr;
}

}  // namespace Corvans::App::Autopilot
