#pragma once
// The look of the player's home base: at each building place the highest level owned of that
// kind of building, rebuilt when enabled and whenever a base improvement is bought.
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsImprovements.h"
#include "core/tools/PlovexLogger.h"
#include "engine/scene/Ref.h"

namespace Corvans::Components {

class CorvansBasePointType;

class CorvansBase : public Plovex::Controllers::SignalReceiver, public Plovex::Common::IReceive<SignalUpgradeCorvansBase> {
 public:
  std::vector<Engine::Ref<CorvansBasePointType>> BasePoints;

  static void Describe(Engine::TypeBuilder<CorvansBase>& t);
  void UpdateBase();
  void HandleSignal(const SignalUpgradeCorvansBase& signal) override;
  void OnEnabled() override;

 private:
  Plovex::Common::PlovexLogger logger{"CorvansBase", true};
};

}  // namespace Corvans::Components
