#pragma once
// Which button the autopilot taps, from the buttons it sees: a table of the interface's
// button names and what a sensible player does with each (take a free improvement, buy what
// it can afford, revive when it can pay, otherwise give up; continue, go, accept; play the
// next level on the map; fire an ability in a fight). Buttons it never taps (pause, menu,
// video offers, hard-currency buys) are simply not in the table. Equal choices are drawn from
// the autopilot's own random stream. Before all of them: the button a tutorial's hand points at.
#include <cstdint>
#include <string_view>

#include "engine/core/RandomStream.h"
#include <string>

#include "engine/scene/Object.h"

namespace Corvans::App::Autopilot {

struct Screen;
struct SeenButton;

enum class ButtonRole : uint8_t { Proceed, Improvement, Upgrade, Revive, GiveUp, Play, OpenUpgrades, Recovery, Ability };

struct ButtonChoiceContext {
  bool wantToPlay = true;  // the map's Play button may be tapped
  bool fighting = false;   // enemies near the squad: abilities are worth firing
  bool reviveTried = false;  // this death screen's revive was tapped already: give up now
  long long frame = 0;
};

class ButtonChoice {
 public:
  explicit ButtonChoice(uint64_t seed) : random_(seed) {}

  // The button to tap now, or null. `role` tells what it does.
  const SeenButton* Choose(const Screen& screen, const ButtonChoiceContext& context, ButtonRole& role);
  // Called when the chosen button was tapped.
  void Tapped(const SeenButton& button, const Screen& screen, long long frame);

 private:
  static constexpr int kRecent = 8;
  static constexpr long long kRepeatFrames = 45;  // the same button again only after this

  bool Wanted(const SeenButton& b, const Screen& screen, const ButtonChoiceContext& c, int& priority, ButtonRole& role) const;
  bool TappedRecently(const SeenButton& b, long long frame) const;
  const SeenButton* Pointed(const Screen& screen, long long frame) const;
  static constexpr float kHintReach = 160.0f;  // pixels from the hand to the button's centre

  Engine::RandomStream random_;
  struct Recent {
    Engine::ObjectHandle object;
    long long frame = -1000000;
  };
  Recent recent_[kRecent];
  int nextRecent_ = 0;
  // The money counter's text when the upgrades were last opened: opened again only once the
  // money changed, so a player with nothing to buy does not open them over and over.
  std::string moneyAtUpgrades_ = "-";
};

}  // namespace Corvans::App::Autopilot
