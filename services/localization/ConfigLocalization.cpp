/*
 * Sets the interface language in Initialize: the table is loaded if the process has none yet, the
 * system locale is mapped to a language name, the debug language may replace it, and the result
 * goes to the platform localization. If the table cannot be had, Initialize stops there and leaves
 * the language as it is.
 */
#include "services/localization/ConfigLocalization.h"

#include <array>
#include <utility>

#include "core/registry/ToolBox.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Runtime.h"
#include "platform/device/DeviceInfo.h"
#include "platform/localization/Localization.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Configs {
namespace {

Plovex::Common::PlovexLogger& Logger() {
  static Plovex::Common::PlovexLogger logger("ConfigLocalization", true);
  return logger;
}

bool LoadTableOnce() {
  if (!Platform::Localization::Languages().empty()) return true;
  auto* runtime = Engine::Runtime::Current();
  // Without a runtime there are no assets to read; nothing is marked as done, so a later call
  // tries again.
  if (!runtime) return false;
  try {
    std::string error;
    if (Platform::Localization::LoadTable(runtime->Assets().ReadJson(ConfigLocalization::TableFile), &error))
      return true;
    Logger().LogError(std::string(ConfigLocalization::TableFile) + ": " + error);
  } catch (const std::exception& e) {
    Logger().LogError(e.what());
  }
  return false;
}

}  // namespace

void ConfigLocalization::Describe(Engine::TypeBuilder<ConfigLocalization>&) {}

std::string ConfigLocalization::LanguageForLocale(std::string_view locale) {
  // Cuts at the first separator: "pt_BR" gives "pt", and a locale without one is taken whole.
  std::string_view code = locale.substr(0, locale.find_first_of("_-"));
  if (code == "zh") {
    std::string_view region =
        code.size() < locale.size() ? locale.substr(code.size() + 1) : std::string_view();
    // "zh_Hant_TW" leaves "Hant_TW", hence the prefix test for the script, while a bare region
    // must match exactly. Plain "zh" has no region and gives simplified Chinese.
    bool traditional = region == "TW" || region == "HK" || region == "MO" || region.starts_with("Hant");
    return traditional ? "Chinese T" : "Chinese S";
  }
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> named = {{
      {"fr", "French"},
      {"de", "German"},
      {"it", "Italian"},
      {"ja", "Japanese"},
      {"ko", "Korean"},
      {"pt", "Portuguese"},
      {"ru", "Russian"},
      {"es", "Spanish"},
      {"hi", "Hindi"},
  }};
  for (const auto& [iso, name] : named)
    if (code == iso) return std::string(name);
  return "English";
}

void ConfigLocalization::Initialize() {
  if (!LoadTableOnce()) return;
  std::string language = LanguageForLocale(Platform::DeviceInfo::SystemLocale());
  if (Plovex::Common::ToolBox::Has<GameSettings>()) {
    const auto* settings = Plovex::Common::ToolBox::Get<GameSettings>();
    if (settings->DebugLanguageOn) language = settings->DebugLanguage;
  }
  if (!Platform::Localization::SetCurrentLanguage(language))
    Logger().LogError("no language \"" + language + "\" in the localization table, keeping " +
                      Platform::Localization::CurrentLanguage());
}

}  // namespace Corvans::Configs
