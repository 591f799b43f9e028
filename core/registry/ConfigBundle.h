#pragma once
// A shared list of configuration assets that several scenes register.
#include <vector>

#include "engine/data/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Plovex::Common {

class ConfigBundle : public Engine::Asset {
 public:
  std::vector<Engine::AssetRef<Engine::Asset>> Tools;

  static void Describe(Engine::TypeBuilder<ConfigBundle>& t);
};

}  // namespace Plovex::Common
