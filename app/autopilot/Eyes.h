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
  static Engine::SceneObject* OwnFigure();
  void Walk(Engine::SceneObject& object, Screen& screen);
  void SeeButton(Engine::SceneObject& object, Screen& screen);
  void SeeRoads(Engine::SceneObject& roads, Screen& screen);
  // Which base's drawn ground (its "Area") the squad and each enemy stand on.
  void PlaceOnBases(Screen& screen) const;
  int BaseUnder(const Engine::Vector3& world, float margin) const;
  struct Area {
    Engine::SceneObject* ground;
    int base;  // index in Screen::bases
  };
  std::vector<Area> areas_;
  static constexpr float kEnemyMargin = 3.0f;  // the bases' grounds of this look
  static bool CoolingDown(const Engine::SceneObject& button);
  static bool Standing(const Engine::SceneObject& enemy);
  static bool See(const Engine::Vector3& world, const Screen& screen, SeenFigure& out);
};

}  // namespace Corvans::App::Autopilot
