#pragma once
// Chooses the interface language when a scene registers its configuration: loads the
// localization table "Localization" once per process and sets the language from the system's
// (or the debug language of the game settings).
#include <string>
#include <string_view>

#include "core/registry/INeedInitialization.h"
#include "engine/data/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigLocalization : public Engine::Asset, public Plovex::Common::INeedInitialization {
 public:
  // Where the table named "Localization" is authored, under the assets folder.
  static constexpr const char* TableFile = "texts/Localization.json";

  static void Describe(Engine::TypeBuilder<ConfigLocalization>& t);
  void Initialize() override;

  // The table's language for a system locale such as "pt_BR" or "zh_TW".
  static std::string LanguageForLocale(std::string_view locale);
};

}  // namespace Corvans::Configs
