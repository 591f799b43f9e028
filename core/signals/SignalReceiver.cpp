#include "core/signals/SignalReceiver.h"

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"

namespace Plovex::Controllers {

void SignalReceiver::Describe(Engine::TypeBuilder<SignalReceiver>& t) { t.Field("IsReceiver", &SignalReceiver::IsReceiver); }

void SignalReceiver::OnEnable() {
  if (IsReceiver) Common::ToolBox::Signals().Add(*this);
}

void SignalReceiver::OnDisable() {
  if (IsReceiver) Common::ToolBox::Signals().Remove(*this);
}

}  // namespace Plovex::Controllers
