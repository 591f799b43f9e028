#pragma once
// State carried through one read, write or copy of fields: where we are (for precise error
// messages), the source of asset references, and the deferred object references.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetSource;
class Object;
class SceneObject;

class ReadContext {
 public:
  struct Fixup {
    std::string path;
    std::string where;  // the error location, captured when the reference was read
    std::function<bool(SceneObject*)> apply;  // false when the object lacks the wanted component
    std::string wanted;
  };

  std::string file;
  std::string objectPath;
  std::string component;
  AssetSource* assets = nullptr;
  // Authored data rejects unknown field names (typos); saved records skip them.
  bool strictUnknownFields = true;
  // Object references are only meaningful inside scenes and templates.
  bool allowObjectRefs = false;
  std::vector<Fixup> fixups;
  // Set by tools that list every fault of a file: a field, list entry, component or template
  // instance that fails is noted here and the read goes on without it (it keeps its default).
  std::vector<std::string>* errors = nullptr;

  bool Collecting() const { return errors != nullptr; }
  void Note(const std::string& message) const { errors->push_back(message); }

  void PushField(const std::string& name) { fieldPath_.push_back(name); }
  void PushIndex(size_t i) { fieldPath_.push_back("[" + std::to_string(i) + "]"); }
  void PopField() { fieldPath_.pop_back(); }
  std::string Where() const;
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  std::vector<std::string> fieldPath_;
};

// Pushes a field name for the duration of a scope.
class FieldScope {
 public:
  FieldScope(ReadContext& ctx, const std::string& name) : ctx_(ctx) { ctx_.PushField(name); }
  FieldScope(ReadContext& ctx, size_t index) : ctx_(ctx) { ctx_.PushIndex(index); }
  ~FieldScope() { ctx_.PopField(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  ReadContext& ctx_;
};

class WriteContext {
 public:
  // Object references are written as paths from their root; null ones as null.
  bool writeObjectRefs = true;
};

class CopyContext {
 public:
  // Objects of the copied subtree map to their copies, keyed by the originals' handles
  // (ObjectHandle::Key); references to anything else are kept.
  void Add(uint64_t originalKey, Object* copy) { remap_[originalKey] = copy; }
  Object* Map(uint64_t originalKey) const {
    auto it = remap_.find(originalKey);
    return it == remap_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<uint64_t, Object*> remap_;
};

}  // namespace Engine
