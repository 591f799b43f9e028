#pragma once
// What the autopilot sees on one look: what a player sees on the screen. The scene's name
// (the level's kind), the buttons a tap would reach, the squad and the enemies where they
// stand on screen, the road, the healing points and the retreat arrow, the money counter's
// text. Filled by Eyes (Eyes.h); read within the same call only (the objects may go).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace Corvans::App::Autopilot {

struct SeenButton {
  Engine::SceneObject* object = nullptr;
  Engine::Vector2 centre;  // screen pixels from the bottom left
  bool interactable = false;
  bool toggle = false;  // a switch rather than a button
  bool on = false;      // a switch's state
  const std::string* label = nullptr;  // the first text on it (a price, a caption), if any
};

struct SeenFigure {
  Engine::Vector3 world;
  Engine::Vector2 screen;
  bool onScreen = false;
  int base = -1;  // enemies: the base whose ground it stands on (index in Screen::bases), -1: none
  bool open = false;  // bases: its barrier is gone, the base is taken
};

struct Screen {
  std::string scene;
  int width = 0, height = 0;
  std::vector<SeenButton> buttons;  // buttons and switches, visible and topmost under their centre
  bool squadSeen = false;
  SeenFigure squad;
  std::vector<SeenFigure> enemies;  // standing figures of the other side
  std::vector<SeenFigure> road;  // the road's segments, road by road, in order
  std::vector<SeenFigure> healingPoints;
  std::vector<SeenFigure> bases;  // the enemy bases' areas, in order
  bool squadInBase = false;       // the squad stands on a base's drawn area
  int squadBase = -1;             // which of `bases`
  std::vector<SeenFigure> jails;  // night missions: the jails holding hostages, in order
  bool finishSeen = false;        // night missions: the finish zone
  SeenFigure finish;
  bool retreatArrow = false;      // the squad calls to fall back
  bool joystick = false;          // a joystick answers drags in this scene
  // Where a tutorial's pointing hand shows (screen pixels); a player taps what it points at.
  bool hintShown = false;
  Engine::Vector2 hint;
  std::string money;              // the money counter's text, "" when none shows
  std::string hard;               // the hard currency counter's text
  std::vector<const std::string*> dialogs;  // names of the open screens and dialogs

  void Clear();
  bool Shows(std::string_view dialog) const;
};

}  // namespace Corvans::App::Autopilot
