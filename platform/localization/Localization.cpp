/*
 * Keeps one in-memory table of interface texts and answers lookups in the current language.
 * LoadTable checks a JSON document while filling a separate Table, and replaces the shared one
 * only when the whole document is valid. Texts are stored per term as a vector parallel to the
 * language list, so switching language only changes one index. Lookups return references or views
 * into the shared table, which LoadTable and Clear invalidate.
 */
#include "platform/localization/Localization.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

namespace Platform {
namespace {

// With the transparent std::equal_to<>, this lets the map be searched by string_view without
// building a std::string for each lookup.
struct TermHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Table {
  std::vector<std::string> languages;
  // texts[term][language index]; an empty text means "not translated".
  std::unordered_map<std::string, std::vector<std::string>, TermHash, std::equal_to<>> texts;
  // Indexes both `languages` and each term's texts. It is 0 in an empty table too, where no term
  // exists to be indexed with it.
  size_t current = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

const std::string& EmptyLanguage() {
  static const std::string empty;
  return empty;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool ReadLanguages(const Engine::Json& doc, Table& out, std::string* error) {
  auto it = doc.find("languages");
  if (it == doc.end() || !it->is_array() || it->empty())
    return Fail(error, "\"languages\": expected a non-empty array of names");
  for (const auto& name : *it) {
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
      return Fail(error, "\"languages\": expected names");
    const auto& text = name.get_ref<const std::string&>();
    for (const auto& known : out.languages)
      if (known == text) return Fail(error, "\"languages\": \"" + text + "\" is listed twice");
    out.languages.push_back(text);
  }
  return true;
}

bool ReadTerms(const Engine::Json& doc, Table& out, std::string* error) {
  auto it = doc.find("terms");
  if (it == doc.end() || !it->is_object()) return Fail(error, "\"terms\": expected an object");
  for (const auto& [term, byLanguage] : it->items()) {
    if (!byLanguage.is_object())
      return Fail(error, "term \"" + term + "\": expected an object of texts by language");
    // One slot per language, empty until a text is read, so `current` and 0 are valid indexes for
    // each stored term.
    std::vector<std::string> texts(out.languages.size());
    for (const auto& [language, text] : byLanguage.items()) {
      size_t index = 0;
      while (index < out.languages.size() && out.languages[index] != language)
        ++index;
      // The search ran off the end: the term names a language that was not declared.
      if (index == out.languages.size())
        return Fail(error, "term \"" + term + "\": \"" + language + "\" is not one of the table's languages");
      if (!text.is_string()) return Fail(error, "term \"" + term + "\", " + language + ": expected a text");
      texts[index] = text.get<std::string>();
    }
    out.texts.emplace(term, std::move(texts));
  }
  return true;
}

}  // namespace

bool Localization::LoadTable(const Engine::Json& doc, std::string* error) {
  if (!doc.is_object()) return Fail(error, "expected an object with \"languages\" and \"terms\"");
  Table table;
  // Languages must be read first, because ReadTerms sizes and indexes its vectors by them.
  if (!ReadLanguages(doc, table, error) || !ReadTerms(doc, table, error)) return false;
  // The new table starts at language 0, so a choice made before the load is not kept.
  TheTable() = std::move(table);
  return true;
}

void Localization::Clear() {
  TheTable() = Table{};
}

const std::vector<std::string>& Localization::Languages() {
  return TheTable().languages;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
  Table& table = TheTable();
  for (size_t i = 0; i < table.languages.size(); ++i) {
    if (table.languages[i] == language) {
      table.current = i;
      return true;
    }
  }
  return false;
}

const std::string& Localization::CurrentLanguage() {
  const Table& table = TheTable();
  return table.languages.empty() ? EmptyLanguage() : table.languages[table.current];
}

bool Localization::HasTerm(std::string_view term) {
  return TheTable().texts.contains(term);
}

// With languages {"English", "German"}, German current and texts {"Play", ""}, the empty German
// slot falls through to "Play"; if both were empty the term itself would come back. That last
// result is the caller's own view, so it lives only as long as the caller's string.
std::string_view Localization::Localize(std::string_view term) {
  const Table& table = TheTable();
  auto it = table.texts.find(term);
  if (it == table.texts.end()) return term;
  if (!it->second[table.current].empty()) return it->second[table.current];
  if (!it->second[0].empty()) return it->second[0];
  return term;
}

}  // namespace Platform
