#include "app/placeholders/Placeholders.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace Corvans::App {

void SplashProgress::Describe(Engine::TypeBuilder<SplashProgress>& t) {
  t.Field("Bar", &SplashProgress::Bar).Field("Duration", &SplashProgress::Duration);
}

void SplashProgress::Start() { startedAt = Engine::Time::RealtimeSinceStartup(); }

void SplashProgress::Update() {
  if (Engine::UI::Image* bar = Bar.Get()) {
    double t = Duration > 0 ? (Engine::Time::RealtimeSinceStartup() - startedAt) / Duration : 1.0;
    bar->FillAmount = static_cast<float>(std::clamp(t, 0.0, 1.0));
  }
}

}  // namespace Corvans::App
