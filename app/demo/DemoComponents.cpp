/*
 * Sends a numbered tick over the shared signal bus on a period of frames and adds up the values on
 * the receiving side. The sender copies its settings once, as it wakes, so the settings must be in
 * the tool box by then; otherwise the members keep their own defaults, and later edits to the
 * asset go unnoticed.
 */
#include "app/demo/DemoComponents.h"

#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace Corvans::App::Demo {

void DemoSettings::Describe(Engine::TypeBuilder<DemoSettings>& t) {
  t.Field("Period", &DemoSettings::Period).Field("MaxValue", &DemoSettings::MaxValue);
}

void DemoSettings::Initialize() {
  logger.LogDebug("initialized, period ", Period, " frames");
}

void DemoSettings::OnDestroy() { logger.LogDebug("scene ends"); }

void DemoPinger::Awake() {
  if (auto* settings = Plovex::Common::ToolBox::Get<DemoSettings>()) {
    // Update takes a remainder by this number, so zero must not get through; zero and negative
    // periods become 60.
    period = settings->Period > 0 ? settings->Period : 60;
    maxValue = settings->MaxValue;
  }
}

void DemoPinger::Update() {
  long long frame = Engine::Time::FrameCount();
  if (frame % period != 0) return;
  SignalDemoTick tick{static_cast<int>(frame), Engine::Random::Range(0, maxValue)};
  logger.LogDebug("send tick ", tick.Frame, " value ", tick.Value);
  Plovex::Common::ToolBox::Signals().Send(tick);
}

void DemoCounter::Describe(Engine::TypeBuilder<DemoCounter>& t) {
  t.Base<SignalReceiver>().Field("Total", &DemoCounter::Total).Field("Received", &DemoCounter::Received);
}

void DemoCounter::Awake() { logger.SetTag(Owner().Name()); }

void DemoCounter::HandleSignal(const SignalDemoTick& signal) {
  ++Received;
  Total += signal.Value;
  logger.LogDebug("received tick ", signal.Frame, ", total ", Total);
}

}  // namespace Corvans::App::Demo
