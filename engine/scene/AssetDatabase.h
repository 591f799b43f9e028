#pragma once
// Loads authored files under the assets folder, once each: configuration assets
// ({"type": ..., fields}), templates ({"object": ...}) and raw JSON documents (scenes, the
// build list). Paths are relative to the assets folder and may not leave it.
//
// An asset or template is cached before its fields or its object tree are read, so files may
// refer to each other and to themselves (a bullet template names itself as the template it
// was made from). Only an instance of a template inside its own tree is refused: it would
// never end. A load that fails drops everything it cached, so no half-read asset is handed out.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

  // Tools that list every fault: from now on a broken field, list entry, component, template
  // instance or object reference is noted in `sink` and the file loads without it; a file that
  // cannot be read at all still throws. The game never loads this way (an asset with faults
  // would be handed out).
  void CollectErrors(std::vector<std::string>* sink) { errors_ = sink; }

 private:
  template <class Build>
  std::shared_ptr<Asset> Guarded(const std::string& path, Build build);
  std::shared_ptr<Asset> BuildAsset(const Json& doc, const std::string& path);
  void Cache(const std::string& path, std::shared_ptr<Asset> asset);
  static void Release(Asset& asset);

  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
  // The files being read, outermost first, and what the outermost load has cached so far.
  std::vector<std::string> loading_;
  std::vector<std::string> cachedByLoad_;
  std::vector<std::string>* errors_ = nullptr;
};

template <class T>
std::shared_ptr<T> AssetDatabase::Load(const std::string& path) {
  std::shared_ptr<Asset> a = Load(path);
  auto typed = std::dynamic_pointer_cast<T>(a);
  if (!typed) throw DataError(path + ": expected a " + FullTypeName<T>() + ", found a " + a->Type().fullName);
  return typed;
}

}  // namespace Engine
