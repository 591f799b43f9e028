#pragma once
// Loads authored files under the assets folder, once each: configuration assets
// ({"type": ..., fields}), templates ({"object": ...}) and raw JSON documents (scenes, the
// build list). Paths are relative to the assets folder and may not leave it.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/TypeName.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetSource.h"
#include "engine/data/DataError.h"
#include "engine/data/Json.h"
#include "engine/data/TypeInfo.h"

namespace Engine {

class Template;

class AssetDatabase final : public AssetSource {
 public:
  explicit AssetDatabase(std::filesystem::path root);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // The authored asset at `path` (shared by every reference). Throws DataError naming the
  // file and field on any fault.
  std::shared_ptr<Asset> Load(const std::string& path) override;
  template <class T>
  std::shared_ptr<T> Load(const std::string& path);
  std::shared_ptr<Template> LoadTemplate(const std::string& path);
  // An asset file kept outside the assets folder (a designer's variant); the references in
  // it are still paths under the assets folder.
  std::shared_ptr<Asset> LoadExternal(const std::filesystem::path& file);

  // A parsed JSON file; throws DataError with the file and the parser's position.
  Json ReadJson(const std::string& path) const;
  static Json ParseJson(const std::string& text, const std::string& nameForErrors);
  // The file's full path, refusing paths that leave the assets folder.
  std::filesystem::path Resolve(const std::string& path) const;

  void Clear();

 private:
  std::shared_ptr<Asset> LoadUncached(const std::string& path);
  std::shared_ptr<Asset> BuildAsset(const Json& doc, const std::string& path);

  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
  std::unordered_set<std::string> loading_;
};

template <class T>
std::shared_ptr<T> AssetDatabase::Load(const std::string& path) {
  std::shared_ptr<Asset> a = Load(path);
  auto typed = std::dynamic_pointer_cast<T>(a);
  if (!typed) throw DataError(path + ": expected a " + FullTypeName<T>() + ", found a " + a->Type().fullName);
  return typed;
}

}  // namespace Engine
