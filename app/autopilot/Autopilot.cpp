#include "app/autopilot/Autopilot.h"

#include <string_view>

#include "engine/input/DeviceEvent.h"
#include "engine/input/Input.h"

namespace Corvans::App::Autopilot {

namespace {
LevelKind KindOf(std::string_view scene) {
  if (scene.find("Night") != std::string_view::npos) return LevelKind::Night;
  if (scene.find("Helicopter") != std::string_view::npos) return LevelKind::Helicopter;
  return LevelKind::Normal;
}
}  // namespace

// The three choosers draw from streams of their own, split from the one seed, so a change in
// how often one of them chooses leaves the others' choices as they were.
Autopilot::Autopilot(const AutopilotSettings& settings)
    : settings_(settings), buttons_(settings.seed * 3 + 1), pilot_(settings.seed * 3 + 2) {
  report_.seed = settings.seed;
  report_.levels.reserve(16);
}

void Autopilot::BeforeFrame() {
  ++frame_;
  report_.frames = frame_;
  hand_.BeforeFrame();
  if (frame_ % settings_.lookEvery != 0 || quitSent_) return;
  if (!eyes_.Look(screen_)) return;
  NoteScene(frame_);
  NoteScreen();
  NoteMoney();
  if (Done()) {
    hand_.Release();
    report_.stopped = "levels";
    Engine::Input::Deliver(Engine::DeviceEvent::Quit());
    quitSent_ = true;
    return;
  }
  Act(frame_);
}

void Autopilot::Act(long long frame) {
  const Steering steering = InLevel() ? pilot_.Decide(screen_, frame) : Steering{};
  ButtonChoiceContext context;
  context.frame = frame;
  context.fighting = steering.fighting;
  context.reviveTried = reviveTapped_;
  context.wantToPlay = settings_.levels < 0 || static_cast<int>(report_.levels.size()) < settings_.levels;
  ButtonRole role{};
  if (!hand_.Tapping()) {
    if (const SeenButton* b = buttons_.Choose(screen_, context, role)) {
      if (hand_.Tap(b->centre)) {
        buttons_.Tapped(*b, screen_, frame);
        Tapped(role);
      }
    }
  }
  if (screen_.joystick && steering.walk)
    hand_.Steer(screen_, steering.direction, 1.0f);
  else
    hand_.Release();
}

// A level is a scene with the squad in it; it ends when another scene replaces it.
void Autopilot::NoteScene(long long frame) {
  if (screen_.scene != scene_) {
    scene_ = screen_.scene;
    if (PlayedLevel* l = Level()) l->frames = frame - levelStart_;
    current_ = -1;
    money_ = -1;
    deathShown_ = completeShown_ = reviveTapped_ = false;
    hand_.Release();
  }
  if (!InLevel() && screen_.squadSeen) {
    report_.levels.push_back({});
    current_ = static_cast<int>(report_.levels.size()) - 1;
    report_.levels.back().scene = scene_;
    levelStart_ = frame;
    pilot_.Reset(KindOf(scene_));
  }
  if (PlayedLevel* l = Level()) l->frames = frame - levelStart_;
}

void Autopilot::NoteScreen() {
  PlayedLevel* l = Level();
  if (l == nullptr) return;
  const bool death = screen_.Shows("DeathScreen");
  if (death && !deathShown_) ++l->deaths;
  // A revive counts once the death screen closes on it and the level goes on.
  if (!death && deathShown_ && reviveTapped_) ++l->revives;
  if (!death) reviveTapped_ = false;
  deathShown_ = death;
  // Bonus missions end on their own result dialogs rather than the level's.
  const bool complete = screen_.Shows("LevelCompleteScreen") || screen_.Shows("DialogBonusComplete");
  if (complete && !completeShown_) l->outcome = "won";
  completeShown_ = complete;
  if (screen_.Shows("DialogBonusFailed")) l->outcome = "lost";
}

void Autopilot::NoteMoney() {
  PlayedLevel* l = Level();
  const int64_t now = PlayReport::ParseMoney(screen_.money);
  if (now < 0) return;
  if (l != nullptr && money_ >= 0) {
    if (now > money_) l->moneyEarned += now - money_;
    if (now < money_) l->moneySpent += money_ - now;
  }
  money_ = now;
}

void Autopilot::Tapped(ButtonRole role) {
  PlayedLevel* l = Level();
  if (l == nullptr) return;
  switch (role) {
    case ButtonRole::Revive: reviveTapped_ = true; break;
    case ButtonRole::GiveUp:
      if (deathShown_) l->outcome = "lost";
      break;
    case ButtonRole::Upgrade: ++l->upgradesBought; break;
    case ButtonRole::Improvement: ++l->improvementsTaken; break;
    case ButtonRole::Ability: ++l->abilitiesFired; break;
    default: break;
  }
}

}  // namespace Corvans::App::Autopilot
