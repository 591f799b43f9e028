#pragma once
// The demo scene of the build list until the game's own scenes arrive: a settings asset
// registered by the scene start-up, a component that sends a signal on a period of frames,
// and counters that receive it.
#include <cstdint>

#include "core/registry/INeedDestroy.h"
#include "core/registry/INeedInitialization.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "engine/scene/Component.h"

namespace Corvans::App::Demo {

struct SignalDemoTick {
  int Frame = 0;
  int Value = 0;
};

class DemoSettings : public Engine::Asset,
                     public Plovex::Common::INeedInitialization,
                     public Plovex::Common::INeedDestroy {
 public:
  int Period = 60;
  int MaxValue = 100;

  static void Describe(Engine::TypeBuilder<DemoSettings>& t);
  void Initialize() override;
  void OnDestroy() override;

 private:
  Plovex::Common::PlovexLogger logger{"DemoSettings", true};
};

class DemoPinger : public Engine::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  int period = 60;
  int maxValue = 100;
  Plovex::Common::PlovexLogger logger{"DemoPinger", true};
};

class DemoCounter : public Plovex::Controllers::SignalReceiver, public Plovex::Common::IReceive<SignalDemoTick> {
 public:
  static void Describe(Engine::TypeBuilder<DemoCounter>& t);
  void Awake() override;
  void HandleSignal(const SignalDemoTick& signal) override;

  int64_t Total = 0;
  int Received = 0;

 private:
  Plovex::Common::PlovexLogger logger{"DemoCounter", true};
};

}  // namespace Corvans::App::Demo
