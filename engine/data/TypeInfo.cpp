/*
 * Runs the field-by-field operations of a described type and keeps the process-wide table of
 * types. ReadFields is driven by the keys of the JSON, whereas writing, copying and releasing go
 * through the field list; each hands the field's address to its codec. Registered descriptions are
 * stored as bare pointers, so they must outlive every lookup.
 */
#include "engine/data/TypeInfo.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/data/DataContext.h"
#include "engine/data/DataError.h"

namespace Engine {

namespace {
// The mutex guards all four containers. It is not recursive, so nothing called while it is held
// may enter TypeRegistry again.
struct Registry {
  std::mutex mutex;
  std::vector<const TypeInfo*> all;
  std::unordered_map<std::string, const TypeInfo*> byFullName;
  std::unordered_map<std::string, std::vector<const TypeInfo*>> byShortName;
  std::unordered_map<const std::type_info*, const TypeInfo*> byCppType;
};
// Created on first use and never destroyed, so it works during static initialization and shutdown.
Registry& registry() {
  static Registry* r = new Registry();
  return *r;
}

const char* JsonTypeName(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

// Fields absent from the JSON keep their current values. While collecting, a field that fails is
// noted and the remaining ones are still read.
void TypeInfo::ReadFields(void* object, const Json& in, ReadContext& ctx) const {
  if (!in.is_object()) ctx.Fail(std::string("expected an object for ") + fullName + ", got " + JsonTypeName(in));
  for (auto it = in.begin(); it != in.end(); ++it) {
    const FieldInfo* f = FindField(it.key());
    if (f == nullptr) {
      if (ctx.strictUnknownFields) ctx.Fail("unknown field '" + it.key() + "' of " + fullName);
      continue;
    }
    FieldScope scope(ctx, f->name);
    if (!ctx.Collecting()) {
      f->codec->Read(f->In(object), it.value(), ctx);
      continue;
    }
    try {
      f->codec->Read(f->In(object), it.value(), ctx);
    } catch (const DataError& e) {
      ctx.Note(e.what());
    }
  }
}

void TypeInfo::WriteFields(const void* object, Json& out, WriteContext& ctx) const {
  // Starts as an object so that a type without fields gives {} and not null.
  out = Json::object();
  for (const FieldInfo& f : fields) f.codec->Write(f.In(object), out[f.name], ctx);
}

// Members that are not described keep what dst already had.
void TypeInfo::CopyFields(void* dst, const void* src, CopyContext& ctx) const {
  for (const FieldInfo& f : fields) f.codec->Copy(f.In(dst), f.In(src), ctx);
}

void TypeInfo::ReleaseAssetRefs(void* object) const {
  for (const FieldInfo& f : fields) f.codec->ReleaseAssetRefs(f.In(object));
}

void TypeRegistry::Register(const TypeInfo* info) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // The first registration of a full name wins. Names serve as keys, so they must be final by now.
  if (r.byFullName.count(info->fullName)) return;
  r.all.push_back(info);
  r.byFullName[info->fullName] = info;
  r.byShortName[info->shortName].push_back(info);
  if (info->cppType) r.byCppType[info->cppType] = info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::string key(name);
  if (auto it = r.byFullName.find(key); it != r.byFullName.end()) return it->second;
  // If two types share the short name "SceneStarter", it finds neither and the full name is
  // needed.
  if (auto it = r.byShortName.find(key); it != r.byShortName.end() && it->second.size() == 1) return it->second[0];
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.byCppType.find(&type);
  return it == r.byCppType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Returns a copy, so callers can loop over it without the lock.
  return r.all;
}

}  // namespace Engine
