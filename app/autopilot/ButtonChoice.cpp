#include "app/autopilot/ButtonChoice.h"

#include "app/autopilot/PlayReport.h"
#include "app/autopilot/Screen.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::App::Autopilot {

namespace {
struct Rule {
  std::string_view name;
  std::string_view parent;  // empty: any
  int priority;
  ButtonRole role;
  bool needsInteractable;
};

// Higher priority first. Dialog answers come before the game screen's own buttons.
constexpr Rule kRules[] = {
    {"ButtonGetFree", "", 90, ButtonRole::Improvement, true},   // an improvement card
    {"ButtonReviveHard", "", 85, ButtonRole::Revive, true},     // when its price is affordable
    {"ButtonBuyMoney", "", 80, ButtonRole::Upgrade, true},      // an affordable upgrade
    {"ButtonNoThanks", "", 70, ButtonRole::GiveUp, true},       // no revive, no video offer
    {"ButtonSkip", "", 55, ButtonRole::GiveUp, true},           // a bonus level failed: on, not again
    {"AcceptPrivacyPolicy", "", 65, ButtonRole::Proceed, true},  // the consent's switch, when off
    {"ConfirmButton", "", 60, ButtonRole::Proceed, true},        // consent and notices
    {"ButtonConfirm", "", 60, ButtonRole::Proceed, true},
    {"ButtonAccept", "", 60, ButtonRole::Proceed, true},
    {"Accept", "", 60, ButtonRole::Proceed, true},
    {"ButtonOk", "", 60, ButtonRole::Proceed, true},
    {"ButtonGo", "", 60, ButtonRole::Proceed, true},
    {"ButtonContinue", "", 60, ButtonRole::Proceed, true},
    {"ButtonResume", "", 60, ButtonRole::Proceed, true},
    {"Play", "LevelCard", 50, ButtonRole::Play, true},
    {"Play", "", 49, ButtonRole::Play, true},
    {"Recovery", "ButtonUpgrades", 45, ButtonRole::Recovery, true},
    {"Upgrades", "ButtonUpgrades", 40, ButtonRole::OpenUpgrades, true},
    {"Button", "AbilityActive", 30, ButtonRole::Ability, true},
};

// The price on the button against the counter of the currency it costs, both as shown.
bool Affordable(const SeenButton& b, const std::string& balance) {
  if (b.label == nullptr) return true;
  const int64_t price = PlayReport::ParseMoney(*b.label), have = PlayReport::ParseMoney(balance);
  return price < 0 || (have >= 0 && have >= price);
}

std::string_view ParentName(const Engine::SceneObject& o) {
  return o.Parent() != nullptr ? std::string_view(o.Parent()->Name()) : std::string_view();
}
}  // namespace

// A tutorial's hand points at the button to press; it lies a little off the button's centre.
const SeenButton* ButtonChoice::Pointed(const Screen& screen, long long frame) const {
  if (!screen.hintShown) return nullptr;
  const SeenButton* nearest = nullptr;
  float best = kHintReach;
  for (const SeenButton& b : screen.buttons) {
    const float d = Engine::Vector2::Distance(b.centre, screen.hint);
    if (b.interactable && d < best && !TappedRecently(b, frame)) nearest = &b, best = d;
  }
  return nearest;
}

const SeenButton* ButtonChoice::Choose(const Screen& screen, const ButtonChoiceContext& context, ButtonRole& role) {
  if (const SeenButton* pointed = Pointed(screen, context.frame)) {
    role = ButtonRole::Proceed;
    int priority = 0;
    ButtonRole r{};
    if (Wanted(*pointed, screen, context, priority, r)) role = r;
    return pointed;
  }
  int best = -1, ties = 0;
  const SeenButton* chosen = nullptr;
  for (const SeenButton& b : screen.buttons) {
    int priority = 0;
    ButtonRole r{};
    if (!Wanted(b, screen, context, priority, r) || TappedRecently(b, context.frame) || priority < best) continue;
    if (priority > best) {
      best = priority;
      ties = 0;
    }
    // Reservoir choice among the equals: each of them equally likely.
    if (random_.Range(0, ++ties) == 0) {
      chosen = &b;
      role = r;
    }
  }
  return chosen;
}

bool ButtonChoice::Wanted(const SeenButton& b, const Screen& screen, const ButtonChoiceContext& c, int& priority,
                          ButtonRole& role) const {
  const std::string_view name = b.object->Name(), parent = ParentName(*b.object);
  for (const Rule& rule : kRules) {
    if (rule.name != name || (!rule.parent.empty() && rule.parent != parent)) continue;
    if (rule.needsInteractable && !b.interactable) return false;
    if (b.toggle && b.on) return false;  // a switch is turned on, never off
    if (rule.role == ButtonRole::Play && !c.wantToPlay) return false;
    if (rule.role == ButtonRole::Revive && (c.reviveTried || !Affordable(b, screen.hard))) return false;
    if (rule.role == ButtonRole::Ability && !c.fighting) return false;
    if (rule.role == ButtonRole::OpenUpgrades && screen.money == moneyAtUpgrades_) return false;
    priority = rule.priority;
    role = rule.role;
    return true;
  }
  return false;
}

bool ButtonChoice::TappedRecently(const SeenButton& b, long long frame) const {
  const Engine::ObjectHandle h = b.object->Handle();
  for (const Recent& r : recent_)
    if (r.object == h && frame - r.frame < kRepeatFrames) return true;
  return false;
}

void ButtonChoice::Tapped(const SeenButton& button, const Screen& screen, long long frame) {
  recent_[nextRecent_] = {button.object->Handle(), frame};
  nextRecent_ = (nextRecent_ + 1) % kRecent;
  if (button.object->Name() == "Upgrades") moneyAtUpgrades_ = screen.money;
}

}  // namespace Corvans::App::Autopilot
