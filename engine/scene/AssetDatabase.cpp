/*
 * Turns JSON files into shared assets. Load answers from cache_ or runs BuildAsset inside Guarded,
 * and the readers that BuildAsset calls are handed this database, so a reference met in one file
 * can start a nested load. Two members carry state across that nesting: loading_ is the stack of
 * files being read, and cachedByLoad_ lists what must be dropped if the outermost load fails.
 * Release cuts the references an asset holds, which both a failed load and Clear do before letting
 * entries go.
 */
#include "engine/scene/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/DataContext.h"
#include "engine/data/DataError.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/TypeOf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/Template.h"

namespace Engine {

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}
AssetDatabase::~AssetDatabase() { Clear(); }

namespace {
// Visits the object's components, then its children, recursively. fromComponent gives the address
// of the concrete type, which can differ from the Component address, and the type's description
// works on that one.
void ReleaseObjectRefs(SceneObject& o) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    c->Type().ReleaseAssetRefs(c->Type().fromComponent(c));
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) ReleaseObjectRefs(*o.Child(i));
}
}  // namespace

std::filesystem::path AssetDatabase::Resolve(const std::string& path) const {
  std::filesystem::path rel(path);
  if (path.empty()) throw DataError("empty asset path");
  if (rel.is_absolute()) throw DataError(path + ": asset paths are relative to the assets folder");
  // The test looks at whole path parts and does not simplify them: "a/../b.json" is refused even
  // though it would stay inside, while a file called "a..b.json" passes.
  for (const auto& part : rel)
    if (part == "..") throw DataError(path + ": asset paths may not leave the assets folder");
  return root_ / rel;
}

Json AssetDatabase::ParseJson(const std::string& text, const std::string& nameForErrors) {
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(nameForErrors + ": invalid JSON: " + e.what());
  }
}

Json AssetDatabase::ReadJson(const std::string& path) const {
  std::filesystem::path full = Resolve(path);
  std::ifstream in(full, std::ios::binary);
  if (!in) throw DataError(path + ": cannot open " + full.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), path);
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& path) {
  // A hit may be an asset that is still being read further up the call chain. That is what ends a
  // cycle: when A refers to B and B to A, the inner request for A gets the unfinished copy.
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  return Guarded(path, [&] { return BuildAsset(ReadJson(path), path); });
}

// Does not look in cache_ first, so each call reads the file again, and BuildAsset then stores the
// result under the path as given here.
std::shared_ptr<Asset> AssetDatabase::LoadExternal(const std::filesystem::path& file) {
  std::string path = file.string();
  return Guarded(path, [&] {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(path + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return BuildAsset(ParseJson(text.str(), path), path);
  });
}

// Runs one load as a level of the loading_ stack. Only the level that empties the stack settles
// cachedByLoad_: on success the entries stay and the list is forgotten, on failure they are all
// removed. A nested failure just pops its own path and rethrows, because files further out may
// still be reading.
template <class Build>
std::shared_ptr<Asset> AssetDatabase::Guarded(const std::string& path, Build build) {
  loading_.push_back(path);
  try {
    std::shared_ptr<Asset> asset = build();
    loading_.pop_back();
    if (loading_.empty()) cachedByLoad_.clear();
    return asset;
  } catch (...) {
    loading_.pop_back();
    if (loading_.empty()) {
      // Whatever this load cached may refer to the asset that failed, or be it.
      for (const std::string& cached : cachedByLoad_) {
        if (auto it = cache_.find(cached); it != cache_.end()) {
          Release(*it->second);
          cache_.erase(it);
        }
      }
      cachedByLoad_.clear();
    }
    throw;
  }
}

void AssetDatabase::Cache(const std::string& path, std::shared_ptr<Asset> asset) {
  cache_[path] = std::move(asset);
  cachedByLoad_.push_back(path);
}

std::shared_ptr<Asset> AssetDatabase::BuildAsset(const Json& doc, const std::string& path) {
  ReadContext ctx;
  ctx.file = path;
  ctx.assets = this;
  ctx.errors = errors_;
  if (!doc.is_object()) ctx.Fail("an asset file holds a JSON object");
  std::string stem = std::filesystem::path(path).stem().string();

  // Checked before "type", so a document holding both keys is read as a template.
  if (doc.contains("object")) {
    auto tmpl = CreateAsset<Template>();
    tmpl->SetName(stem);
    tmpl->SetPath(path);
    // Cached before its tree is read, as plain assets are: references to it from inside the
    // tree (its own bullets' origin) share this one, whose prototype is set below.
    Cache(path, tmpl);
    SceneReader reader(*this, errors_);
    tmpl->SetPrototype(reader.ReadTemplate(doc, path));
    return tmpl;
  }

  if (!doc.contains("type") || !doc["type"].is_string())
    ctx.Fail("an asset file needs a \"type\" (or an \"object\" for a template)");
  std::string typeName = doc["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  // A name registered for another kind, such as a component, is refused like an unknown one.
  if (type == nullptr || type->kind != TypeKind::Asset) ctx.Fail("unknown asset type '" + typeName + "'");
  if (!type->createAsset) ctx.Fail("asset type '" + typeName + "' cannot be created");
  std::shared_ptr<Asset> asset = type->createAsset();
  asset->SetName(stem);
  asset->SetPath(path);
  // Cached before its fields are read, so assets that refer to each other share one copy.
  Cache(path, asset);
  // The document is const, so the key is removed from a copy; ReadFields then gets only the
  // asset's own fields.
  Json fields = doc;
  fields.erase("type");
  ctx.component = type->fullName;
  type->ReadFields(type->fromAsset(asset.get()), fields, ctx);
  return asset;
}

std::shared_ptr<Template> AssetDatabase::LoadTemplate(const std::string& path) {
  // An instance copies the template's whole tree, which is not there while it is being read.
  auto it = std::find(loading_.begin(), loading_.end(), path);
  // Refused only if the path is both being read and already cached as a template. With loading_ at
  // X, A, B and a request for A, the search stops at A and the message shows "A -> B -> A",
  // leaving out X. A plain asset in that state goes on to Load and fails the type check below.
  if (auto cached = cache_.find(path); it != loading_.end() && cached != cache_.end() &&
                                       dynamic_cast<Template*>(cached->second.get()) != nullptr) {
    std::string chain;
    for (; it != loading_.end(); ++it) chain += *it + " -> ";
    throw DataError(path + ": a template cannot hold an instance of itself (" + chain + path + ")");
  }
  std::shared_ptr<Asset> a = Load(path);
  auto t = std::dynamic_pointer_cast<Template>(a);
  if (!t) throw DataError(path + ": expected a template file ({\"object\": ...}), found a " + a->Type().fullName);
  return t;
}

void AssetDatabase::Release(Asset& asset) {
  const TypeInfo& type = asset.Type();
  type.ReleaseAssetRefs(type.fromAsset(&asset));
  if (auto* tmpl = dynamic_cast<Template*>(&asset)) ReleaseObjectRefs(tmpl->MutablePrototype());
}

void AssetDatabase::Clear() {
  // Assets and templates may refer to each other in cycles; cut every reference first.
  for (auto& [path, asset] : cache_) Release(*asset);
  // The map owned every asset during the loop above, so cutting one asset's references could not
  // free another still to be visited.
  cache_.clear();
}

}  // namespace Engine
