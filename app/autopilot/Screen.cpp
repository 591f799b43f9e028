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
  squadInBase = false;
  squadBase = -1;
  jails.clear();
  finishSeen = false;
  retreatArrow = false;
  joystick = false;
  hintShown = false;
  money.clear();
  hard.clear();
  dialogs.clear();
}

bool Screen::Shows(std::string_view dialog) const {
  for (const std::string* d : dialogs)
    if (*d == dialog) return true;
  return false;
}

}  // namespace Corvans::App::Autopilot
