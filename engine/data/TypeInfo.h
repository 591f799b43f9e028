#pragma once
// Run-time description of the component, asset and record types: their authored fields in
// declaration order, how to create them, and the lifecycle calls they override. Built once
// per type from the type's static Describe(); the same description drives loading authored
// data, copying objects and assets, and writing saved records.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/data/Json.h"

namespace Engine {

class Asset;
class Component;
class CopyContext;
class ReadContext;
class WriteContext;
struct TypeInfo;

enum class TypeKind { Component, Asset, Record };

enum class ValueKind {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  String,
  Enum,
  Vector2,
  Vector3,
  Quaternion,
  Color,
  DateTime,  // Platform::DateTime (its codec lives in platform/time/DateTimeCodec.h)
  Record,
  List,
  ObjectRef,
  AssetRef,
};

// How one C++ field type is read from JSON, written to JSON and copied.
class ValueCodec {
 public:
  virtual ~ValueCodec() = default;
  virtual ValueKind Kind() const = 0;
  virtual void Read(void* field, const Json& in, ReadContext& ctx) const = 0;
  virtual void Write(const void* field, Json& out, WriteContext& ctx) const = 0;
  virtual void Copy(void* dst, const void* src, CopyContext& ctx) const = 0;

  // Record kinds: the record's description. Null otherwise.
  virtual const TypeInfo* Record() const { return nullptr; }
  // List kinds: the element codec and element access for generic walkers.
  virtual const ValueCodec* Element() const { return nullptr; }
  virtual size_t ListSize(const void*) const { return 0; }
  virtual void ListResize(void*, size_t) const {}
  virtual void* ListAt(void*, size_t) const { return nullptr; }
  virtual const void* ListAt(const void*, size_t) const { return nullptr; }
  // Enum kinds: the name of a value, empty when the enum has no names.
  virtual std::string EnumName(const void*) const { return {}; }
  // Enum kinds: the dotted full name of the enum type ("Corvans.Configs.AbilityType"), which
  // binary saves carry. Empty otherwise.
  virtual std::string EnumTypeName() const { return {}; }
  // Drops the asset references held in this field (and in the records and lists inside it),
  // so assets that refer to each other can be freed.
  virtual void ReleaseAssetRefs(void*) const {}
};

struct FieldInfo {
  std::string name;
  const ValueCodec* codec = nullptr;
  // Given a pointer to the described type, the address of this field.
  std::function<void*(void*)> access;

  void* In(void* object) const { return access(object); }
  const void* In(const void* object) const { return access(const_cast<void*>(object)); }
};

// An operation that authored data may name (a button bound to "OnClickBackButton").
struct MethodInfo {
  std::string name;
  // Given a pointer to the described type, calls the operation on it.
  std::function<void(void*)> invoke;
};

struct TypeInfo {
  std::string fullName;   // "Plovex.Common.SceneStarter"
  std::string shortName;  // "SceneStarter"
  TypeKind kind = TypeKind::Record;
  const std::type_info* cppType = nullptr;
  std::vector<FieldInfo> fields;  // base fields first, each in declaration order
  int executionOrder = 0;         // lower runs earlier; the scene start-up component is lowest
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  // Named operations authored data may bind to (button handlers), base ones first.
  std::vector<MethodInfo> methods;

  // Components and assets: create a default instance. Records are created by their codec.
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::shared_ptr<Asset>()> createAsset;
  // From the engine base to the described type, as the pointer the field accessors expect.
  void* (*fromComponent)(Component*) = nullptr;
  void* (*fromAsset)(Asset*) = nullptr;

  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const {
    for (const MethodInfo& m : methods)
      if (m.name == name) return &m;
    return nullptr;
  }

  // Field-by-field operations over an object of this type.
  void ReadFields(void* object, const Json& in, ReadContext& ctx) const;
  void WriteFields(const void* object, Json& out, WriteContext& ctx) const;
  void CopyFields(void* dst, const void* src, CopyContext& ctx) const;
  void ReleaseAssetRefs(void* object) const;
};

class TypeRegistry {
 public:
  static void Register(const TypeInfo* info);
  // Exact full name, or a short name that only one registered type has.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& type);
  static std::vector<const TypeInfo*> All();
};

}  // namespace Engine
