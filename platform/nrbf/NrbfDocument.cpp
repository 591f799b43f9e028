/*
 * Turns format tags into names and sizes and implements the lookups of the object tree. The tag
 * functions accept values cast straight from a stream byte, so each has an answer for unknown
 * tags. Document owns the objects in insertion order and keeps a second index by id that points at
 * the same heap objects, so both must be filled together through Add. Array elements are read back
 * through Object::At, which hides whether the array is stored densely or sparsely.
 */
#include "platform/nrbf/NrbfDocument.h"

#include <algorithm>
#include <cstring>

namespace Platform::Nrbf {

// Lists the accepted tags instead of testing a range, because the numbering has gaps: tag 4 falls
// to the default and is refused.
bool IsValuePrimitive(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Double:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::SByte:
    case PrimitiveType::Single:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
      return true;
    default:
      return false;
  }
}

// Boolean, TimeSpan and DateTime are excluded although their payload also sits in Value::bits.
bool IsIntegralPrimitive(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Byte:
    case PrimitiveType::Char:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::SByte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
      return true;
    default:
      return false;
  }
}

// The 0 also covers None, Null, String and unknown tags, so a caller must not divide by the result
// or take it for "no bytes".
int PrimitiveSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

std::string PrimitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
    default:
      return "primitive #" + std::to_string(static_cast<int>(t));
  }
}

std::string PrimitiveSystemName(PrimitiveType t) {
  return "System." + PrimitiveName(t);
}

std::string BinaryTypeName(BinaryType t) {
  switch (t) {
    case BinaryType::Primitive:
      return "Primitive";
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::SystemClass:
      return "SystemClass";
    case BinaryType::Class:
      return "Class";
    case BinaryType::ObjectArray:
      return "ObjectArray";
    case BinaryType::StringArray:
      return "StringArray";
    case BinaryType::PrimitiveArray:
      return "PrimitiveArray";
  }
  return "binary type #" + std::to_string(static_cast<int>(t));
}

// Only the field that belongs to the kind is compared for nulls and references. The double is
// compared by its bytes, so a NaN equals an identical NaN while 0.0 and -0.0 differ. A Decimal
// compares by its index in Document::decimals, not by its text.
bool Value::operator==(const Value& o) const {
  if (kind != o.kind) return false;
  if (kind == Kind::Null) return true;
  if (kind == Kind::Reference) return ref == o.ref;
  return type == o.type && bits == o.bits && std::memcmp(&real, &o.real, sizeof real) == 0;
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view PlainMemberName(std::string_view name) {
  constexpr std::string_view backing = ">k__BackingField";
  // The size test demands at least one character between the brackets. For
  // "<Money>k__BackingField" (22 characters, suffix 16) the cut keeps 22 - 16 - 1 = 5 characters
  // from index 1: "Money".
  if (name.size() > backing.size() + 1 && name.front() == '<' &&
      name.substr(name.size() - backing.size()) == backing) {
    name = name.substr(1, name.size() - backing.size() - 1);
  }
  if (size_t plus = name.rfind('+'); plus != std::string_view::npos) name = name.substr(plus + 1);
  return name;
}

// The exact pass runs first so that "Base+Money" listed earlier cannot hide a member really called
// "Money". Within a pass the first match wins.
int ClassMeta::FindMember(std::string_view name) const {
  for (size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == name) return static_cast<int>(i);
  for (size_t i = 0; i < memberNames.size(); ++i)
    if (PlainMemberName(memberNames[i]) == name) return static_cast<int>(i);
  return -1;
}

Value Object::At(int64_t i) const {
  if (i < 0 || i >= length) return Value::Null();
  if (dense) return static_cast<size_t>(i) < items.size() ? items[static_cast<size_t>(i)] : Value::Null();
  // The binary search relies on ascending itemIndexes. With indexes {2, 5}, At(5) returns
  // items[1], while At(3) lands on 5, sees a different index and returns null.
  auto it = std::lower_bound(itemIndexes.begin(), itemIndexes.end(), i);
  if (it == itemIndexes.end() || *it != i) return Value::Null();
  return items[static_cast<size_t>(it - itemIndexes.begin())];
}

// Appends without checking the order and leaves length and dense alone; the caller sets those.
void Object::SetSparse(int64_t index, const Value& v) {
  if (v.IsNull()) return;
  items.push_back(v);
  itemIndexes.push_back(index);
}

// Takes ownership; the pointer must not be null, and the id must not change afterwards because
// byId_ would not follow. The returned reference survives later additions, since only the
// unique_ptr moves when the vector grows.
Object& Document::Add(std::unique_ptr<Object> object) {
  if (byId_.count(object->id)) throw NrbfError("object id " + std::to_string(object->id) + " is used twice");
  Object& o = *object;
  byId_[o.id] = &o;
  objects_.push_back(std::move(object));
  return o;
}

const Object* Document::Find(int32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

Object* Document::Find(int32_t id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

}  // namespace Platform::Nrbf
