/*
 * Gathers the registry lookups and the null-tolerant helpers of the interface. Most lookups go
 * through Optional(), while Ads() and GameData() ask the registry directly. The helpers resolve an
 * authored reference and do nothing when it is unset, so callers need not test it themselves.
 */
#include "ui/common/UIServices.h"

#include "core/numbers/NumericalFormatter.h"
#include "core/registry/ToolBox.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ads/AdService.h"
#include "services/sound/SoundController.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ILevelController.h"
#include "state/controllers/ISquad.h"
#include "state/controllers/SessionData.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

namespace {
// Get() on a missing service logs an error, so Has() is asked first and a miss becomes a plain
// null.
template <class T>
T* Optional() {
  return ToolBox::Has<T>() ? ToolBox::Get<T>() : nullptr;
}
}  // namespace

Controllers::SoundController* Sounds() {
  return Optional<Controllers::SoundController>();
}
Controllers::AdService* Ads() {
  return ToolBox::Get<Controllers::AdService>();
}
Controllers::ILevelController* LevelController() {
  return Optional<Controllers::ILevelController>();
}
Controllers::SessionData* Session() {
  return Optional<Controllers::SessionData>();
}

Controllers::ISquad* Squad() {
  return Optional<Controllers::ISquad>();
}

// The registry is asked on each call, so a formatter registered later takes over from the
// fallback, which is created on first need and then kept.
Plovex::Numbers::NumericalFormatter& Formatter() {
  if (auto* registered = Optional<Plovex::Numbers::NumericalFormatter>()) return *registered;
  // Main thread only, like every caller; the formatter keeps only its suffix table.
  static Plovex::Numbers::NumericalFormatter own;
  return own;
}

Controllers::DataHelper& GameData() {
  Controllers::DataHelper* data = ToolBox::Get<Controllers::DataHelper>();
  // Callers receive a reference and have no null to test, so a DataHelper must be registered
  // before any of them gets here.
  CORVANS_ASSERT(data != nullptr, "the interface needs the scene's DataHelper");
  return *data;
}

void PlayUiClick() {
  if (Controllers::SoundController* sounds = Sounds()) sounds->PlayUi();
}

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
  if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Reads the object's own switch, the one SetShown() sets, so it stays true under a hidden parent.
// An unset reference counts as hidden.
bool IsShown(const Engine::Ref<Engine::SceneObject>& object) {
  Engine::SceneObject* o = object.Get();
  return o != nullptr && o->ActiveSelf();
}

// Switches the object that carries the button, not just the button component.
void SetShown(const Engine::Ref<Engine::UI::Button>& button, bool shown) {
  if (Engine::UI::Button* b = button.Get()) b->Owner().SetActive(shown);
}

void BindTap(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
  Engine::UI::Button* b = button.Get();
  if (b == nullptr) return;
  // Old listeners go first, so binding the same button again does not make one tap run several
  // actions.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string_view value) {
  if (Engine::UI::Text* t = text.Get()) t->SetText(value);
}

}  // namespace Corvans::UI
