/*
 * Loads a small table of terms into the localization service and checks lookup, language switching
 * and the refusal of malformed tables. Table and current language are reached through static
 * calls, so they outlive a test; each test therefore loads the table first, and the first one
 * switches back to English before it ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/localization/Localization.h"

using Platform::Localization;

namespace {
// One term has both languages, one only English and one only French, so that every step of the
// fallback has a term that reaches it.
Engine::Json Table() {
  return Engine::Json::parse(R"({
    "languages": ["English", "French"],
    "terms": {
      "Menu.Play": {"English": "Play", "French": "Jouer"},
      "UI.Continue": {"English": "Continue"},
      "Only.French": {"French": "Seulement"}
    }})");
}
}  // namespace

TEST(Localization, TranslatesInTheCurrentLanguageAndFallsBackToTheFirst) {
  ASSERT_TRUE(Localization::LoadTable(Table(), nullptr));
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(Localization::Localize("Menu.Play"), "Play");
  ASSERT_TRUE(Localization::SetCurrentLanguage("French"));
  EXPECT_EQ(Localization::Localize("Menu.Play"), "Jouer");
  EXPECT_EQ(Localization::Localize("UI.Continue"), "Continue");  // untranslated: the first language
  EXPECT_EQ(Localization::Localize("Only.French"), "Seulement");
  EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
  EXPECT_EQ(Localization::CurrentLanguage(), "French");
  // With English current, the first language is English itself, so a term with only a French text
  // has nothing left to fall back to.
  ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
  EXPECT_EQ(Localization::Localize("Only.French"), "Only.French");  // no text at all: the term
  EXPECT_EQ(Localization::Localize("No.Such.Term"), "No.Such.Term");
  EXPECT_FALSE(Localization::HasTerm("No.Such.Term"));
}

TEST(Localization, AMalformedTableIsRefusedWithItsFaultAndTheOldTableStays) {
  ASSERT_TRUE(Localization::LoadTable(Table(), nullptr));
  struct Case {
    const char* doc;
    const char* fault;
  } cases[] = {
      {R"([])", "expected an object"},
      {R"({"terms": {}})", "\"languages\""},
      {R"({"languages": ["English", "English"], "terms": {}})", "listed twice"},
      {R"({"languages": ["English"]})", "\"terms\""},
      {R"({"languages": ["English"], "terms": {"A": "text"}})", "term \"A\""},
      {R"({"languages": ["English"], "terms": {"A": {"Dutch": "x"}}})", "\"Dutch\" is not one of"},
      {R"({"languages": ["English"], "terms": {"A": {"English": 3}}})", "expected a text"},
  };
  // The fault is looked for anywhere in the message, so the wording around it may change.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Localization::LoadTable(Engine::Json::parse(c.doc), &error)) << c.doc;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.doc << " -> " << error;
  }
  EXPECT_EQ(Localization::Localize("Menu.Play"), "Play");
}
