/*
 * Hides the first child when SignalStartMoving arrives, at once or through a timer. Awake has to
 * find that child first, as HideHand works only on the stored reference.
 */
#include "ui/level/UITutorialHand.h"

#include "core/signals/SignalsLevel.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::UI {

void UITutorialHand::Describe(Engine::TypeBuilder<UITutorialHand>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>().Field("HideMovingTutorialDealy",
                                                      &UITutorialHand::HideMovingTutorialDealy);
}

void UITutorialHand::Awake() {
  // An object without children leaves the reference empty, and HideHand then does nothing.
  if (Owner().ChildCount() > 0) child = Owner().Child(0);
}

void UITutorialHand::HandleSignal(const SignalStartMoving&) {
  // Zero and the default of -1 both hide at once.
  if (HideMovingTutorialDealy > 0)
    Plovex::Common::Tools::StartTimer(*this, HideMovingTutorialDealy, [this] { HideHand(); });
  else
    HideHand();
}

void UITutorialHand::HideHand() {
  if (Engine::SceneObject* c = child.Get()) c->SetActive(false);
}

}  // namespace Corvans::UI
