#pragma once
// The autopilot's eyes: they read the running scene as a player's eyes read the screen and
// touch nothing. They read objects' names, tags, active flags and positions through the main
// camera, widgets' rectangles and texts, and ask the interface which widget a tap at a point
// would hit. They never call a game component.
#include <vector>

#include "app/autopilot/Screen.h"

namespace Engine {
class SceneObject;
}

namespace Corvans::App::Autopilot {

class Eyes {
 public:
  // Looks at the running engine's active scene; false when there is none to look at.
  bool Look(Screen& screen);

 private:
  void Walk(Engine::SceneObject& object, Screen& screen);
  void SeeButton(Engine::SceneObject& object, Screen& screen);
  void SeeRoads(Engine::SceneObject& roads, Screen& screen);
  // Whether the squad stands on one of the bases' drawn areas (their "Area" ground).
  void SeeSquadInBase(Screen& screen);
  std::vector<Engine::SceneObject*> areas_;  // the bases' grounds of this look
  static bool See(const Engine::Vector3& world, const Screen& screen, SeenFigure& out);
};

}  // namespace Corvans::App::Autopilot
