#pragma once
// Activates the metrics service on its first frame, with the build's API key
// (Platform::AnalyticsSettings::MetricsApiKey).
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Controllers {

class MetricsServiceStart : public Engine::Component {
 public:
  static void Describe(Engine::TypeBuilder<MetricsServiceStart>& t);
  void Start() override;
};

}  // namespace Corvans::Controllers
