#pragma once
// The autopilot: a player program around the frame loop. Every few frames it looks at the
// screen (Eyes), taps the button a sensible player would (ButtonChoice) or steers the squad
// with the joystick (FieldPilot, Hand), and keeps score (PlayReport). It never calls the game:
// what it knows it read off the scene, what it does goes through the input a player has, so a
// recording of its run replays without it.
//
// It plays from wherever the run starts: the start-up scene, the map (it plays the next level
// on it), any level. With a level count it stops after that many levels ended, once the map
// shows again (or at once when none follows), by closing the game as a player closes the
// window: a quit event on the device road.
#include <cstdint>

#include "app/FrameLoop.h"
#include "app/autopilot/ButtonChoice.h"
#include "app/autopilot/Eyes.h"
#include "app/autopilot/FieldPilot.h"
#include "app/autopilot/Hand.h"
#include "app/autopilot/PlayReport.h"
#include "app/autopilot/Screen.h"

namespace Corvans::App::Autopilot {

struct AutopilotSettings {
  uint64_t seed = 0;
  int levels = -1;      // stop after this many levels ended; -1: play on
  int lookEvery = 6;    // frames between looks: a tenth of a second, a player's reaction
};

class Autopilot final : public FrameHost {
 public:
  explicit Autopilot(const AutopilotSettings& settings);

  void BeforeFrame() override;
  const PlayReport& Report() const { return report_; }

 private:
  void Act(long long frame);
  void NoteScene(long long frame);
  void NoteScreen();
  void NoteMoney();
  void Tapped(ButtonRole role);
  bool InLevel() const { return current_ >= 0; }
  PlayedLevel* Level() { return InLevel() ? &report_.levels[static_cast<size_t>(current_)] : nullptr; }
  bool Done() const { return settings_.levels >= 0 && static_cast<int>(report_.levels.size()) >= settings_.levels && !InLevel(); }

  AutopilotSettings settings_;
  Eyes eyes_;
  Hand hand_;
  ButtonChoice buttons_;
  FieldPilot pilot_;
  Screen screen_;
  PlayReport report_;
  long long frame_ = 0;
  std::string scene_;
  int current_ = -1;       // the level being played in report_.levels, -1: none
  long long levelStart_ = 0;
  int64_t money_ = -1;     // the counter's last reading
  bool deathShown_ = false;
  bool reviveTapped_ = false;  // on the death screen showing now
  bool completeShown_ = false;
  bool quitSent_ = false;
};

}  // namespace Corvans::App::Autopilot
