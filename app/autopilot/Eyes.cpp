/*
 * Turns the live scene into the Screen the autopilot decides from. Look empties the previous
 * reading, walks the active objects once from the roots down, sorting them by tag, component and
 * name, then finds the player's own figure and works out who stands on which base. The walk leaves
 * the bases' ground objects in areas_ for that last step. Buttons, labels and dialog names are
 * kept as pointers into the scene, so a reading is good only while those objects live.
 */
#include "app/autopilot/Eyes.h"

#include <cmath>
#include <string_view>

#include "engine/input/FloatingJoystick.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace Corvans::App::Autopilot {

namespace {
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
// The size test must come first: for "Dot" against "Screen" the subtraction would wrap round and
// substr would throw.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

// A figure of the other side counts while it stands: a shooting range's target lies flat on
// the ground (its board face up) until it pops up, and again once it is shot down; a building
// shot down shows its rubble.
bool Eyes::Standing(const Engine::SceneObject& enemy) {
  // An upright board has an up.y of 1 and a flat one 0; above 0.5 means tilted less than 60
  // degrees from upright. An enemy with a board is judged by it alone, and the rubble is not
  // looked at.
  if (const Engine::SceneObject* board = enemy.Find("Board")) return board->GetTransform().Up().y > 0.5f;
  const Engine::SceneObject* rubble = enemy.Find("DestroiedState");
  return rubble == nullptr || !rubble->ActiveInHierarchy();
}

bool Eyes::Look(Screen& screen) {
  screen.Clear();
  // Emptied before the runtime check, so a failed look leaves no ground pointers from an earlier
  // scene.
  areas_.clear();
  Engine::Runtime* rt = Engine::Runtime::Current();
  if (rt == nullptr) return false;
  Engine::Scene& scene = rt->ActiveScene();
  if (screen.scene != scene.Name()) screen.scene = scene.Name();
  screen.width = Engine::Screen::Width();
  screen.height = Engine::Screen::Height();
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (Engine::SceneObject* root = scene.Root(i)) Walk(*root, screen);
  if (Engine::SceneObject* own = OwnFigure()) {
    // Where it stands over the ground: a helicopter's height would skew every way on screen.
    Engine::Vector3 p = own->GetTransform().Position();
    p.y = 0;
    screen.squadSeen = See(p, screen, screen.squad);
  }
  // Has to come last: it needs the squad's position from just above and the enemies and grounds
  // the walk gathered.
  PlaceOnBases(screen);
  return true;
}

// The player's own figure: the squad, the helicopter, or (a night mission) the commander,
// the one figure of the player's side under "[SCENE]".
Engine::SceneObject* Eyes::OwnFigure() {
  // The first active match wins, so the squad goes before the helicopter, and the tagged children
  // are tried only when neither is there.
  for (const char* path : {"[SCENE]/ControlGroup", "[SCENE]/Helicopter"})
    if (Engine::SceneObject* own = Engine::FindObject(path); own != nullptr && own->ActiveInHierarchy()) return own;
  Engine::SceneObject* scene = Engine::FindObject("[SCENE]");
  if (scene == nullptr) return nullptr;
  for (size_t i = 0; i < scene->ChildCount(); ++i) {
    Engine::SceneObject* child = scene->Child(i);
    if (child != nullptr && child->ActiveInHierarchy() && (child->CompareTag("Player") || child->CompareTag("Corvans")))
      return child;
  }
  return nullptr;
}

// An inactive object ends the descent, so nothing below it is seen. The tests are independent
// rather than alternatives: one object can be noted as several things, for example as an enemy and
// as a button.
void Eyes::Walk(Engine::SceneObject& object, Screen& screen) {
  if (!object.ActiveInHierarchy()) return;
  const std::string& name = object.Name();
  if (object.CompareTag("Enemy") && Standing(object)) {
    SeenFigure f;
    // The result is ignored on purpose of the list: an enemy off screen, or seen with no camera,
    // is still listed with its world position, and onScreen tells them apart.
    See(object.GetTransform().Position(), screen, f);
    screen.enemies.push_back(f);
  }
  if (object.GetComponent<Engine::UI::Selectable>() != nullptr) SeeButton(object, screen);
  if (name == "Roads") SeeRoads(object, screen);
  if (StartsWith(name, "HealingPoint")) {
    SeenFigure f;
    See(object.GetTransform().Position(), screen, f);
    screen.healingPoints.push_back(f);
  }
  if (StartsWith(name, "RetreatArrow")) screen.retreatArrow = true;
  if (object.Parent() != nullptr && object.Parent()->Name() == "Jails") {
    SeenFigure f;
    See(object.GetTransform().Position(), screen, f);
    screen.jails.push_back(f);
  }
  if (name == "FinishZone") screen.finishSeen = See(object.GetTransform().Position(), screen, screen.finish);
  // The first hand in walk order is kept. One without a RectTransform does not take the place, so
  // a later hand can still supply the hint.
  if ((name == "Hand" || StartsWith(name, "TutorialHand")) && !screen.hintShown)
    if (auto* rect = object.GetComponent<Engine::UI::RectTransform>()) {
      screen.hintShown = true;
      screen.hint = rect->ScreenRect().Center();
    }
  if (object.Parent() != nullptr && object.Parent()->Name() == "Enemies") {
    SeenFigure f;
    See(object.GetTransform().Position(), screen, f);
    // A taken base's barrier is gone: the way on stands open.
    const Engine::SceneObject* barrier = object.Find("BaseStopper");
    // A base that has no barrier object at all counts as open too.
    f.open = barrier == nullptr || !barrier->ActiveInHierarchy();
    screen.bases.push_back(f);
    // The index is that of the base just pushed: the first base gets 0. A base whose Area is
    // missing or inactive stays in the list, but nothing can be placed on it.
    if (Engine::SceneObject* area = object.Find("Area"); area != nullptr && area->ActiveInHierarchy())
      areas_.push_back({area, static_cast<int>(screen.bases.size()) - 1});
  }
  if (object.GetComponent<Engine::FloatingJoystick>() != nullptr) screen.joystick = true;
  // The first panel with a non-empty text gives the reading; later ones are skipped.
  if (name == "MoneyPanel" && screen.money.empty())
    if (Engine::SceneObject* text = object.Find("Text"))
      if (auto* t = text->GetComponent<Engine::UI::Text>()) screen.money = t->GetText();
  if (name == "HardPanel" && screen.hard.empty())
    if (Engine::SceneObject* text = object.Find("Text"))
      if (auto* t = text->GetComponent<Engine::UI::Text>()) screen.hard = t->GetText();
  if (EndsWith(name, "Screen") || StartsWith(name, "Dialog")) screen.dialogs.push_back(&name);
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (Engine::SceneObject* child = object.Child(i)) Walk(*child, screen);
}

// A button counts when a tap at its centre would reach it: nothing drawn over it there.
void Eyes::SeeButton(Engine::SceneObject& object, Screen& screen) {
  auto* rect = object.GetComponent<Engine::UI::RectTransform>();
  Engine::UI::UISystem* ui = Engine::UI::UISystem::Current();
  if (rect == nullptr || ui == nullptr) return;
  const Engine::Vector2 centre = rect->ScreenRect().Center();
  if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(screen.width) ||
      centre.y > static_cast<float>(screen.height))
    return;
  // The raycast answers with the graphic hit at that point. A hit on the button itself or on
  // something below it, such as its label, passes; a dialog panel lying over it does not, and the
  // button is left out.
  Engine::UI::Graphic* hit = ui->Raycast(centre);
  if (hit == nullptr) return;
  Engine::SceneObject& owner = hit->Owner();
  if (&owner != &object && !owner.IsChildOf(object)) return;
  // Not null here, as Walk calls this only for objects that have a Selectable.
  auto* control = object.GetComponent<Engine::UI::Selectable>();
  auto* toggle = object.GetComponent<Engine::UI::Toggle>();
  const auto* label = object.GetComponentInChildren<Engine::UI::Text>();
  // A disabled or cooling button is still listed, marked as not interactable, so the chooser can
  // tell it from one that is absent.
  screen.buttons.push_back({&object, centre, control->IsInteractable() && !CoolingDown(object), toggle != nullptr,
                            toggle != nullptr && toggle->IsOn(), label != nullptr ? &label->GetText() : nullptr});
}

// A button still cooling down shows its timer's dark sweep over it.
bool Eyes::CoolingDown(const Engine::SceneObject& button) {
  const Engine::SceneObject* timer = button.Find("Timer");
  if (timer == nullptr || !timer->ActiveInHierarchy()) return false;
  const auto* sweep = timer->GetComponent<Engine::UI::Image>();
  // A sweep filled to 0.001 or less counts as finished, so a tiny remainder does not hold the
  // button back.
  return sweep != nullptr && sweep->FillAmount > 0.001f;
}

// Each road's segments in order, the roads in order: the way from base to base.
void Eyes::SeeRoads(Engine::SceneObject& roads, Screen& screen) {
  // The result is one flat list without marks between roads: two roads with 3 and 2 active
  // segments give entries 0 to 2 and 3 to 4.
  for (size_t r = 0; r < roads.ChildCount(); ++r) {
    Engine::SceneObject* road = roads.Child(r);
    if (road == nullptr || !road->ActiveInHierarchy()) continue;
    for (size_t s = 0; s < road->ChildCount(); ++s) {
      Engine::SceneObject* segment = road->Child(s);
      if (segment == nullptr || !segment->ActiveInHierarchy()) continue;
      SeenFigure f;
      See(segment->GetTransform().Position(), screen, f);
      screen.road.push_back(f);
    }
  }
}

void Eyes::PlaceOnBases(Screen& screen) const {
  // No margin for the squad: it is in a base only when its position lies within the ground itself.
  if (screen.squadSeen) screen.squadBase = BaseUnder(screen.squad.world, 0);
  screen.squadInBase = screen.squadBase >= 0;
  // An enemy a step off the ground (at its edge, behind its wall) still belongs to the base.
  for (SeenFigure& e : screen.enemies) e.base = BaseUnder(e.world, kEnemyMargin);
}

// Tests the point in the ground's own space, so a turned base needs no special case, and height is
// ignored. With a Size.x of 10 and a margin of 1, x may run from -6 to 6. Where grounds overlap,
// the one met first in the walk wins; -1 means no base.
int Eyes::BaseUnder(const Engine::Vector3& world, float margin) const {
  for (const Area& area : areas_) {
    auto* ground = area.ground->GetComponent<Engine::MeshRenderer>();
    if (ground == nullptr) continue;
    const Engine::Vector3 p = area.ground->GetTransform().InverseTransformPoint(world);
    if (std::abs(p.x) <= ground->Size.x * 0.5f + margin && std::abs(p.z) <= ground->Size.z * 0.5f + margin)
      return area.base;
  }
  return -1;
}

// Returns false only when there is no main camera; a point outside the view still gives true, with
// onScreen false. The world position is filled in either way.
bool Eyes::See(const Engine::Vector3& world, const Screen& screen, SeenFigure& out) {
  out.world = world;
  Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr) return false;
  const Engine::Vector3 p = camera->WorldToScreenPoint(world);
  out.screen = {p.x, p.y};
  // Depth is tested as well because a point behind the camera can still project to coordinates
  // inside the screen.
  out.onScreen = p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(screen.width) &&
                 p.y <= static_cast<float>(screen.height);
  return true;
}

}  // namespace Corvans::App::Autopilot
