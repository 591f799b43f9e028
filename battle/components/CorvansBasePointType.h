#pragma once
// A place of the home base where one kind of building stands.
#include "engine/scene/Component.h"
#include "state/configs/BaseImprovementType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Components {

class CorvansBasePointType : public Engine::Component {
 public:
  Configs::BaseImprovementType Type = Configs::BaseImprovementType::BARRACK;

  static void Describe(Engine::TypeBuilder<CorvansBasePointType>& t);
};

}  // namespace Corvans::Components
