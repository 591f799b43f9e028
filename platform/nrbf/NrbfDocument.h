#pragma once
// The generic object tree of one MS-NRBF stream: every object (class instance, array or
// string) by its object id, member values that hold primitives, nulls or references to
// objects, the libraries, and the root. The reader fills it; the writer writes it; the record
// mapper (NrbfRecords.h) turns it into and out of described records.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/NrbfFormat.h"

namespace Platform::Nrbf {

// One member or element value.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;  // Primitive values
  int32_t ref = 0;                           // Reference values: the object id
  // Primitive payload: integers as their value (signed ones sign-extended), Single and
  // Double as the double they hold, Char as its code point, DateTime and TimeSpan as their
  // raw 64 bits, Decimal as an index into Document::decimals.
  uint64_t bits = 0;
  double real = 0;

  static Value Null() { return {}; }
  static Value Reference(int32_t id) {
    Value v;
    v.kind = Kind::Reference;
    v.ref = id;
    return v;
  }
  static Value Bool(bool b) { return Integral(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value Int32(int32_t i) { return Integral(PrimitiveType::Int32, i); }
  static Value Int64(int64_t i) { return Integral(PrimitiveType::Int64, i); }
  static Value Integral(PrimitiveType t, int64_t i) {
    Value v;
    v.kind = Kind::Primitive;
    v.type = t;
    v.bits = static_cast<uint64_t>(i);
    return v;
  }
  static Value Real(PrimitiveType t, double d) {
    Value v;
    v.kind = Kind::Primitive;
    v.type = t;
    v.real = d;
    return v;
  }
  static Value Raw64(PrimitiveType t, uint64_t raw) {
    Value v;
    v.kind = Kind::Primitive;
    v.type = t;
    v.bits = raw;
    return v;
  }

  bool IsNull() const { return kind == Kind::Null; }
  bool IsPrimitive() const { return kind == Kind::Primitive; }
  bool IsReference() const { return kind == Kind::Reference; }
  int64_t AsInt64() const { return static_cast<int64_t>(bits); }
  bool operator==(const Value& o) const;
};

// The type of a member or of an array's elements, as the member type information gives it.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  int32_t libraryId = 0;                          // Class
  bool operator==(const MemberType& o) const = default;
};

// The shape of a class: shared by every object of that class in a stream (ClassWithId).
struct ClassMeta {
  std::string name;
  int32_t libraryId = 0;  // 0: a system class (of the system library)
  bool hasTypes = true;   // written with member type information
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // one per member when hasTypes
  bool operator==(const ClassMeta& o) const = default;

  bool IsSystem() const { return libraryId == 0; }
  // Index of a member by its name, with .NET's auto-property and base-class spellings
  // ("<Money>k__BackingField", "Base+Money") matching the plain name; -1 when absent.
  int FindMember(std::string_view name) const;
};

// The plain name of a serialised member: "<Name>k__BackingField" and "Owner+Name" give "Name".
std::string_view PlainMemberName(std::string_view name);

struct Object {
  enum class Kind : uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  int32_t id = 0;
  // Written inline where it is first referenced (strings, boxed value types such as enums)
  // rather than as a reference and a top-level record after the referring object.
  bool writeInline = false;

  // Class
  std::shared_ptr<const ClassMeta> meta;
  std::vector<Value> members;

  // String
  std::string text;

  // Array: the element type, the dimensions, and the elements. Arrays of primitives keep
  // every element; arrays of objects keep only the non-null ones, with their flat indexes
  // (runs of nulls cost nothing, however long the stream says they are).
  BinaryArrayType arrayType = BinaryArrayType::Single;
  MemberType element;
  std::vector<int32_t> lengths;      // one per dimension
  std::vector<int32_t> lowerBounds;  // offset arrays only
  int64_t length = 0;                // all elements, nulls included
  bool dense = true;                 // items holds every element
  std::vector<Value> items;          // every element (dense) or only the non-null ones
  std::vector<int64_t> itemIndexes;  // sparse only: the flat index of each item, ascending

  // Element i of the flattened array (null where none was stored).
  Value At(int64_t i) const;
  // Sparse arrays: stores element `index` (indexes must grow); a null is not stored.
  void SetSparse(int64_t index, const Value& v);
};

class Document {
 public:
  int32_t rootId = 0;
  int32_t headerId = -1;
  std::unordered_map<int32_t, std::string> libraries;
  std::vector<std::string> decimals;  // Decimal primitives, as written

  Object& Add(std::unique_ptr<Object> object);  // raises NrbfError on a duplicate id
  const Object* Find(int32_t id) const;
  Object* Find(int32_t id);
  const Object* Root() const { return Find(rootId); }
  // Objects in the order they were added.
  const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }
  size_t Size() const { return objects_.size(); }

 private:
  std::vector<std::unique_ptr<Object>> objects_;
  std::unordered_map<int32_t, Object*> byId_;
};

}  // namespace Platform::Nrbf
