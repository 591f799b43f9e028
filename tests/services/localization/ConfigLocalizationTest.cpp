/*
 * Tests how the language is chosen and whether the shipped texts are complete. The first test maps
 * locale names to languages, and the second runs Initialize on a small table, first with a locale
 * from the environment and then with a debug language in the settings. The last one gathers text
 * keys from the authored configuration files and looks each up in the real table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/registry/ToolBox.h"
#include "engine/scene/AssetDatabase.h"
#include "platform/localization/Localization.h"
#include "services/ServicesTypes.h"
#include "services/localization/ConfigLocalization.h"
#include "state/configs/GameSettings.h"
#include "tests/support/TestSupport.h"

using Corvans::Configs::ConfigLocalization;
using Platform::Localization;

// Chinese depends on the region: TW and HK give "Chinese T", while CN or no region gives "Chinese
// S". An unlisted language such as nl, or an empty locale, falls back to English.
TEST(ConfigLocalization, PicksTheLanguageOfTheSystemLocale) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"pt_BR", "Portuguese"}, {"zh_CN", "Chinese S"}, {"zh", "Chinese S"}, {"zh_TW", "Chinese T"},
      {"zh_HK", "Chinese T"},  {"fr_CA", "French"},    {"de", "German"},    {"ja_JP", "Japanese"},
      {"hi_IN", "Hindi"},      {"nl_NL", "English"},   {"", "English"},     {"en_GB", "English"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConfigLocalization::LanguageForLocale(c.locale), c.language) << c.locale;
}

TEST(ConfigLocalization, InitializeLoadsTheTableAndTheDebugLanguageWins) {
  Corvans::RegisterServicesTypes();
  Localization::Clear();
  TestSupport::HeadlessEngine engine;
  engine.Assets().Write(ConfigLocalization::TableFile,
                        R"({"languages": ["English", "Russian", "Spanish"],
                            "terms": {"Menu.Play": {"English": "Play", "Russian": "Играть", "Spanish": "Jugar"}}})");
  // Stands in for the system locale; the last argument replaces a value the machine already has.
  setenv("LANGUAGE", "es_ES", 1);
  ConfigLocalization config;
  config.Initialize();
  EXPECT_EQ(Localization::Localize("Menu.Play"), "Jugar");

  auto settings = std::make_shared<Corvans::Configs::GameSettings>();
  settings->DebugLanguageOn = true;
  settings->DebugLanguage = "Russian";
  // Initialize finds the settings through the ToolBox. LANGUAGE still says Spanish at this point,
  // so Russian shows that the debug language wins.
  Plovex::Common::ToolBox::Add(settings);
  config.Initialize();
  EXPECT_EQ(Localization::CurrentLanguage(), "Russian");
  // The ToolBox and the environment outlive this test, so both are cleaned up for those that
  // follow.
  Plovex::Common::ToolBox::Clear();
  unsetenv("LANGUAGE");
}

namespace {
// Walks objects and arrays to whatever depth they nest and gathers the text values of
// "MissionName"; the set drops repeats.
void CollectMissionNames(const Engine::Json& j, std::set<std::string>& keys) {
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) {
      if (k == "MissionName" && v.is_string()) keys.insert(v.get<std::string>());
      CollectMissionNames(v, keys);
    }
  } else if (j.is_array()) {
    for (const auto& v : j)
      CollectMissionNames(v, keys);
  }
}
}  // namespace

// Every key the authored configuration shows through the table has an English text.
TEST(ConfigLocalization, TheAuthoredTableHasATextForEveryMissionAndMessageKey) {
  Corvans::RegisterServicesTypes();
  const std::string assets = std::string(CORVANS_SOURCE_DIR) + "/assets";
  Engine::AssetDatabase db(assets);
  std::string error;
  ASSERT_TRUE(Localization::LoadTable(db.ReadJson(ConfigLocalization::TableFile), &error)) << error;
  std::set<std::string> keys;
  for (const auto& e : std::filesystem::recursive_directory_iterator(assets + "/configs/levels"))
    if (e.path().extension() == ".json")
      CollectMissionNames(db.ReadJson(std::filesystem::relative(e.path(), assets).string()), keys);
  const Engine::Json messages = db.ReadJson("configs/ConfigMessages.json");
  // The values are the keys looked up in the table, not the names beside them; "type" holds no
  // text key.
  for (const auto& [k, v] : messages.items())
    if (v.is_string() && k != "type") keys.insert(v.get<std::string>());
  // Guards against a scan that finds next to nothing, with which the loop below would pass without
  // checking much.
  EXPECT_GT(keys.size(), 30u);
  for (const auto& key : keys)
    EXPECT_TRUE(Localization::HasTerm(key)) << key;
}
