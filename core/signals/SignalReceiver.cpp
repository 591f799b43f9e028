/*
 * Ties a component's bus subscription to its enabled state, with `subscribed` recording whether
 * there is one to undo.
 */
#include "core/signals/SignalReceiver.h"

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"

namespace Plovex::Controllers {

void SignalReceiver::Describe(Engine::TypeBuilder<SignalReceiver>& t) { t.Field("IsReceiver", &SignalReceiver::IsReceiver); }

SignalReceiver::~SignalReceiver() {
  // The virtual base IRecieve outlives this body, so its interface list can still be read here.
  if (subscribed) Common::ToolBox::Signals().Remove(*this);
}

void SignalReceiver::OnEnable() {
  if (IsReceiver) {
    Common::ToolBox::Signals().Add(*this);
    subscribed = true;
  }
  OnEnabled();
}

void SignalReceiver::OnDisable() {
  OnDisabled();
  if (subscribed) {
    Common::ToolBox::Signals().Remove(*this);
    subscribed = false;
  }
}

}  // namespace Plovex::Controllers
