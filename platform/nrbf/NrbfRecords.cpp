/*
 * Converts between described records in memory and the object graph of an MS-NRBF stream. On
 * reading, Mapper starts at the graph's root and recurses: Class matches fields to members by
 * name, Field converts one value and List walks arrays, all sharing a path for error messages, a
 * stack of open object ids and a work budget. On writing, Builder fills a Document from a first-in
 * first-out queue, so nested records and lists become references whose objects are filled later.
 * The free functions at the end join these halves to the byte-level Read and Write.
 */
#include "platform/nrbf/NrbfRecords.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/TypeName.h"
#include "engine/data/DataContext.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/time/DateTime.h"

namespace Platform::Nrbf {

using Engine::FieldInfo;
using Engine::TypeInfo;
using Engine::ValueCodec;
using Engine::ValueKind;

namespace {

const char* kListPrefix = "System.Collections.Generic.List`1[[";

// Invalid UTF-8 sequences become U+FFFD, so a read string can always be written as JSON.
size_t Utf8SequenceLength(const std::string& s, size_t at) {  // 0 when invalid
  unsigned char c = static_cast<unsigned char>(s[at]);
  if (c < 0x80) return 1;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || at + static_cast<size_t>(extra) >= s.size()) return 0;
  // Shifting 0x3F by the count leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07. For 0xC3
  // 0xA9 that gives 0x03, and the loop makes (0x03 << 6) | 0x29 = 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char d = static_cast<unsigned char>(s[at + static_cast<size_t>(k)]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Indexed by the continuation count: the smallest code point that needs that length. Overlong
  // forms fall below it, as 0xC0 0x80 does by decoding to 0, and are refused like surrogates.
  static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return static_cast<size_t>(extra) + 1;
}

// A string that is valid throughout, or empty, is returned as it is. Otherwise each bad byte costs
// one U+FFFD and decoding resumes at the next byte: 0xE2 0x82 0x41 becomes two replacement
// characters and "A".
std::string ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    size_t len = Utf8SequenceLength(s, i);
    if (len == 0) break;
    i += len;
  }
  if (i == s.size()) return s;
  std::string out(s, 0, i);
  while (i < s.size()) {
    size_t len = Utf8SequenceLength(s, i);
    if (len == 0) {
      out.append("\xEF\xBF\xBD");
      ++i;
    } else {
      out.append(s, i, len);
      i += len;
    }
  }
  return out;
}

// None means that a kind is not stored as a raw primitive. Enums belong there too, because they
// are written as boxed objects.
PrimitiveType PrimitiveOf(ValueKind k) {
  switch (k) {
    case ValueKind::Bool:
      return PrimitiveType::Boolean;
    case ValueKind::Int32:
      return PrimitiveType::Int32;
    case ValueKind::Int64:
      return PrimitiveType::Int64;
    case ValueKind::Float:
      return PrimitiveType::Single;
    case ValueKind::Double:
      return PrimitiveType::Double;
    case ValueKind::DateTime:
      return PrimitiveType::DateTime;
    default:
      return PrimitiveType::None;
  }
}

// ---------------------------------------------------------------------------------------------
// Reading

class Mapper {
 public:
  explicit Mapper(const Document& doc) : doc_(doc) {
    // Counts one for each object plus one for each member and stored item. A graph of one object
    // with three members gives 4, so the budget is 4 * 16 + 4096 = 4160 calls of Field.
    size_t values = 0;
    for (const auto& o : doc.Objects())
      values += o->members.size() + o->items.size() + 1;
    budget_ = static_cast<int64_t>(values) * 16 + 4096;
    ctx_.strictUnknownFields = false;
    ctx_.file = "MS-NRBF";
  }

  // The root's class name must equal the full name, unlike nested records, for which Field also
  // accepts a matching short name.
  void Root(const TypeInfo& type, void* record) {
    const Object* root = doc_.Root();
    if (root == nullptr || root->kind != Object::Kind::Class)
      throw NrbfError("the stream's root is not an object of a class");
    if (root->meta->name != type.fullName)
      throw NrbfError("the stream holds a " + root->meta->name + ", not a " + type.fullName);
    Class(*root, type, record);
  }

 private:
  // Joins the parts with dots, except before an index: "Items", "[3]", "Name" gives
  // "Items[3].Name". The PathPart guards must still be alive when this runs.
  [[noreturn]] void Fail(const std::string& what) const {
    std::string where;
    for (const std::string& p : path_) {
      if (!where.empty() && p[0] != '[') where += ".";
      where += p;
    }
    throw NrbfError("MS-NRBF member '" + where + "': " + what);
  }

  // Field calls this once per value, list elements included. An object reached through several
  // references is mapped again for each, so nested sharing could otherwise make a small stream
  // grow exponentially.
  void Spend() {
    if (--budget_ < 0) Fail("the stream expands to more values than it could hold (shared objects?)");
  }

  // A null result means that v is not a reference; a reference to an id the document lacks throws
  // instead.
  const Object* Resolve(const Value& v) {
    if (!v.IsReference()) return nullptr;
    const Object* o = doc_.Find(v.ref);
    if (o == nullptr) Fail("reference to missing object " + std::to_string(v.ref));
    return o;
  }

  std::string Describe(const Value& v) {
    if (v.IsNull()) return "null";
    if (v.IsPrimitive()) return "a " + PrimitiveName(v.type);
    const Object* o = Resolve(v);
    if (o->kind == Object::Kind::String) return "a string";
    if (o->kind == Object::Kind::Array) return "an array";
    return "a " + o->meta->name;
  }

  // Keeps an object's id on active_ while that object is being mapped. An id still open further up
  // is a cycle, but the same object met twice side by side passes, since the first guard has
  // popped it. Guards must end in reverse order, because the pop takes the last entry.
  struct Enter {
    Enter(Mapper& m, int32_t id) : m_(m) {
      if (std::find(m.active_.begin(), m.active_.end(), id) != m.active_.end())
        m.Fail("reference cycle through object " + std::to_string(id));
      m.active_.push_back(id);
    }
    ~Enter() { m_.active_.pop_back(); }
    Mapper& m_;
  };

  struct PathPart {
    PathPart(Mapper& m, std::string part) : m_(m) { m.path_.push_back(std::move(part)); }
    ~PathPart() { m_.path_.pop_back(); }
    Mapper& m_;
  };

  // Loops over the described fields, not the stream's members, so a member without a field is
  // passed over without an error.
  void Class(const Object& obj, const TypeInfo& type, void* record) {
    Enter enter(*this, obj.id);
    const ClassMeta& meta = *obj.meta;
    for (const FieldInfo& f : type.fields) {
      int i = meta.FindMember(f.name);
      if (i < 0) continue;  // a field the file lacks keeps its default
      PathPart part(*this, f.name);
      Field(obj.members[static_cast<size_t>(i)], *f.codec, f.In(record));
    }
  }

  // The integer of an integral primitive or of a boxed enum (a class with value__).
  bool Integer(const Value& v, int64_t& out, bool& unsignedBig) {
    unsignedBig = false;
    if (v.IsPrimitive()) {
      // Above INT64_MAX the value has no int64_t form, so out stays untouched and the flag is
      // raised. IntegerField and enum fields then refuse it, while Number converts the raw bits.
      if (v.type == PrimitiveType::UInt64 && v.bits > static_cast<uint64_t>(INT64_MAX)) {
        unsignedBig = true;
        return true;
      }
      if (!IsIntegralPrimitive(v.type)) return false;
      out = v.AsInt64();
      return true;
    }
    const Object* o = Resolve(v);
    if (o == nullptr || o->kind != Object::Kind::Class || o->members.size() != 1) return false;
    int m = o->meta->FindMember("value__");
    // The single member must be value__ and hold a primitive, so the recursive call below ends
    // after one step.
    if (m != 0 || !o->members[0].IsPrimitive()) return false;
    return Integer(o->members[0], out, unsignedBig);
  }

  template <class I>
  I IntegerField(const Value& v) {
    int64_t i = 0;
    bool big = false;
    if (!Integer(v, i, big)) Fail("expected an integer, found " + Describe(v));
    if (big || i < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        i > static_cast<int64_t>(std::numeric_limits<I>::max()))
      Fail("integer out of range");
    return static_cast<I>(i);
  }

  double Number(const Value& v) {
    if (v.IsPrimitive() && (v.type == PrimitiveType::Single || v.type == PrimitiveType::Double))
      return v.real;
    int64_t i = 0;
    bool big = false;
    // Testing IsPrimitive first keeps boxed enums from passing as numbers, which Integer alone
    // would allow.
    if (v.IsPrimitive() && Integer(v, i, big))
      return big ? static_cast<double>(v.bits) : static_cast<double>(i);
    Fail("expected a number, found " + Describe(v));
  }

  void Field(const Value& v, const ValueCodec& codec, void* field) {
    Spend();
    switch (codec.Kind()) {
      case ValueKind::Bool:
        if (!v.IsPrimitive() || v.type != PrimitiveType::Boolean)
          Fail("expected a Boolean, found " + Describe(v));
        *static_cast<bool*>(field) = v.bits != 0;
        return;
      case ValueKind::Int32:
        *static_cast<int32_t*>(field) = IntegerField<int32_t>(v);
        return;
      case ValueKind::Int64:
        *static_cast<int64_t*>(field) = IntegerField<int64_t>(v);
        return;
      case ValueKind::Float: {
        // Casting a double beyond the float range is undefined, so such a value becomes an
        // infinity first: 1e39 reads as positive infinity. NaN fails both comparisons and goes
        // through the cast.
        double d = Number(v);
        constexpr double kMax = std::numeric_limits<float>::max();
        float inf = std::numeric_limits<float>::infinity();
        *static_cast<float*>(field) = d > kMax ? inf : d < -kMax ? -inf : static_cast<float>(d);
        return;
      }
      case ValueKind::Double:
        *static_cast<double*>(field) = Number(v);
        return;
      case ValueKind::String: {
        auto& s = *static_cast<std::string*>(field);
        if (v.IsNull()) {
          s.clear();
          return;
        }
        const Object* o = Resolve(v);
        if (o == nullptr || o->kind != Object::Kind::String) Fail("expected a string, found " + Describe(v));
        s = ValidUtf8(o->text);
        return;
      }
      case ValueKind::DateTime: {
        if (!v.IsPrimitive() || v.type != PrimitiveType::DateTime)
          Fail("expected a DateTime, found " + Describe(v));
        if (!DateTime::FromRaw(v.bits, *static_cast<DateTime*>(field))) Fail("date and time out of range");
        return;
      }
      case ValueKind::Enum: {
        int64_t i = 0;
        bool big = false;
        // Integers that fit int64_t go through the codec's own Read as JSON, which leaves the
        // check of the enum's range to the codec.
        if (!Integer(v, i, big) || big) Fail("expected an enum value, found " + Describe(v));
        codec.Read(field, Engine::Json(i), ctx_);
        return;
      }
      case ValueKind::Record: {
        if (v.IsNull()) return;  // an absent record keeps its default
        const TypeInfo& type = *codec.Record();
        const Object* o = Resolve(v);
        if (o == nullptr || o->kind != Object::Kind::Class)
          Fail("expected a " + type.fullName + ", found " + Describe(v));
        if (o->meta->name != type.fullName && Engine::ShortTypeName(o->meta->name) != type.shortName)
          Fail("expected a " + type.fullName + ", found " + Describe(v));
        Class(*o, type, field);
        return;
      }
      case ValueKind::List:
        List(v, codec, field);
        return;
      default:
        Fail("this kind of field cannot be read from MS-NRBF");
    }
  }

  void List(const Value& v, const ValueCodec& codec, void* field) {
    // Emptying comes first, so that null and zero-length lists end up empty even if the record's
    // constructor filled the field.
    codec.ListResize(field, 0);
    if (v.IsNull()) return;
    const Object* o = Resolve(v);
    if (o == nullptr) Fail("expected a list, found " + Describe(v));
    // Needed for a List object only, but it must last to the end of the function to cover the
    // elements. Declared before enterItems, it is destroyed after it, which keeps the pops in
    // order.
    std::unique_ptr<Enter> enterList;
    int64_t count = 0;
    const Object* items = nullptr;
    if (o->kind == Object::Kind::Class) {
      int itemsAt = o->meta->FindMember("_items");
      int sizeAt = o->meta->FindMember("_size");
      if (itemsAt < 0 || sizeAt < 0) Fail("expected a list, found " + Describe(v));
      enterList = std::make_unique<Enter>(*this, o->id);
      PathPart part(*this, "_size");
      count = IntegerField<int32_t>(o->members[static_cast<size_t>(sizeAt)]);
      const Value& iv = o->members[static_cast<size_t>(itemsAt)];
      items = iv.IsNull() ? nullptr : Resolve(iv);
      if (!iv.IsNull() && (items == nullptr || items->kind != Object::Kind::Array))
        Fail("the list's _items is " + Describe(iv) + ", not an array");
      // The array may have spare slots: with a length of 8 and a _size of 5, the first five are
      // read and the rest ignored. A null _items allows only size 0.
      if (count < 0 || count > (items ? items->length : 0))
        Fail("list size " + std::to_string(count) + " out of range");
    } else if (o->kind == Object::Kind::Array) {
      items = o;
      count = o->length;
    } else {
      Fail("expected a list, found " + Describe(v));
    }
    // Must stay ahead of the next line, because items may be null when the count is 0.
    if (count == 0) return;
    Enter enterItems(*this, items->id);
    const ValueCodec& element = *codec.Element();
    // Older saves stored some lists of records as lists of plain integers: they read as empty.
    if (element.Kind() == ValueKind::Record && items->element.binary == BinaryType::Primitive) return;
    // Checked before ListResize, so a huge declared length cannot cause a matching allocation.
    // Each element spends at least one unit, so such a list could not finish anyway.
    if (count > budget_)
      Fail("list of " + std::to_string(count) + " items is larger than the stream could hold");
    codec.ListResize(field, static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
      PathPart part(*this, "[" + std::to_string(i) + "]");
      Value e = items->At(i);
      if (e.IsNull() && element.Kind() != ValueKind::String && element.Kind() != ValueKind::Record &&
          element.Kind() != ValueKind::List)
        Fail("a null item in a list of values");
      Field(e, element, codec.ListAt(field, static_cast<size_t>(i)));
    }
  }

  const Document& doc_;
  int64_t budget_ = 0;
  std::vector<int32_t> active_;
  std::vector<std::string> path_;
  Engine::ReadContext ctx_;
};

// ---------------------------------------------------------------------------------------------
// Writing

class Builder {
 public:
  explicit Builder(const WriteOptions& options) : options_(options) {}

  // Usable once per Builder, because the document is moved out at the end. The queue replaces
  // recursion, so deep nesting does not use up the call stack. The record must stay unchanged
  // until the loop ends, since work items point into it.
  Document Build(const TypeInfo& type, const void* record) {
    Object& root = NewObject(Object::Kind::Class, nextId_++);
    doc_.rootId = root.id;
    work_.push_back({&root, &type, nullptr, nullptr, record});
    while (!work_.empty()) {
      Work w = work_.front();
      work_.pop_front();
      if (w.type)
        FillRecord(*w.object, *w.type, w.data);
      else if (w.list)
        FillList(*w.object, *w.list, w.data);
      else
        FillArray(*w.object, *w.array, w.data);
    }
    return std::move(doc_);
  }

 private:
  // One of type, list and array is set and selects the Fill method. A list passes through twice,
  // first for its List object and then for its array.
  struct Work {
    Object* object;
    const TypeInfo* type;     // a record
    const ValueCodec* list;   // a List object
    const ValueCodec* array;  // a list's _items array
    const void* data;
  };

  Object& NewObject(Object::Kind kind, int32_t id) {
    auto o = std::make_unique<Object>();
    o->kind = kind;
    o->id = id;
    return doc_.Add(std::move(o));
  }

  // Takes the library's id from the same counter as the objects, on first use, so the two cannot
  // clash. For a record whose one field is a list of integers, the root gets 1, the library 2, the
  // List 3 and its array 4.
  int32_t Library() {
    if (library_ == 0) {
      library_ = nextId_++;
      doc_.libraries[library_] = options_.library;
    }
    return library_;
  }

  std::string Qualified(const std::string& name) const { return name + ", " + options_.library; }

  std::string AssemblyQualifiedName(const ValueCodec& c) {
    PrimitiveType p = PrimitiveOf(c.Kind());
    if (p != PrimitiveType::None) return PrimitiveSystemName(p) + ", " + kSystemLibrary;
    switch (c.Kind()) {
      case ValueKind::String:
        return std::string("System.String, ") + kSystemLibrary;
      case ValueKind::Enum:
        return Qualified(c.EnumTypeName());
      case ValueKind::Record:
        return Qualified(c.Record()->fullName);
      case ValueKind::List:
        return ListName(c) + ", " + kSystemLibrary;
      default:
        throw NrbfError("a field of this kind cannot be written as MS-NRBF");
    }
  }

  std::string ListName(const ValueCodec& list) {
    return kListPrefix + AssemblyQualifiedName(*list.Element()) + "]]";
  }

  // The type of a member (or array element) holding a value of this codec.
  MemberType TypeOf(const ValueCodec& c) {
    MemberType m;
    PrimitiveType p = PrimitiveOf(c.Kind());
    if (p != PrimitiveType::None) {
      m.binary = BinaryType::Primitive;
      m.primitive = p;
      return m;
    }
    switch (c.Kind()) {
      case ValueKind::String:
        m.binary = BinaryType::String;
        return m;
      case ValueKind::Enum:
        m.binary = BinaryType::Class;
        m.className = c.EnumTypeName();
        m.libraryId = Library();
        return m;
      case ValueKind::Record:
        m.binary = BinaryType::Class;
        m.className = c.Record()->fullName;
        m.libraryId = Library();
        return m;
      case ValueKind::List:
        m.binary = BinaryType::SystemClass;
        m.className = ListName(c);
        return m;
      default:
        throw NrbfError("a field of this kind cannot be written as MS-NRBF");
    }
  }

  // The type of a List's _items member: an array of the element type.
  MemberType ItemsTypeOf(const ValueCodec& list) {
    // Starts from the element's type: Int32 becomes a PrimitiveArray of Int32, and class names
    // gain "[]". The default case serves lists of lists, whose type carries no library id.
    MemberType e = TypeOf(*list.Element());
    MemberType m;
    switch (e.binary) {
      case BinaryType::Primitive:
        m.binary = BinaryType::PrimitiveArray;
        m.primitive = e.primitive;
        return m;
      case BinaryType::String:
        m.binary = BinaryType::StringArray;
        return m;
      case BinaryType::Class:
        m = e;
        m.className += "[]";
        return m;
      default:
        m = e;
        m.className += "[]";
        return m;
    }
  }

  // Class shapes by what they describe (a record's TypeInfo, a list's or an enum's codec).
  std::shared_ptr<const ClassMeta> Meta(const void* what, int variant,
                                        const std::function<ClassMeta()>& make) {
    // The writer recognises a repeated class by its ClassMeta address, so the same key must yield
    // the same pointer or the description is written again. The variant separates several shapes
    // of one codec.
    auto key = std::make_pair(what, variant);
    auto it = metas_.find(key);
    if (it != metas_.end()) return it->second;
    auto meta = std::make_shared<const ClassMeta>(make());
    metas_[key] = meta;
    return meta;
  }

  void FillRecord(Object& obj, const TypeInfo& type, const void* record) {
    obj.meta = Meta(&type, 0, [&] {
      ClassMeta m;
      m.name = type.fullName;
      m.libraryId = Library();
      for (const FieldInfo& f : type.fields) {
        m.memberNames.push_back(f.name);
        m.memberTypes.push_back(TypeOf(*f.codec));
      }
      return m;
    });
    obj.members.reserve(type.fields.size());
    for (const FieldInfo& f : type.fields)
      obj.members.push_back(ValueOf(*f.codec, f.In(record)));
  }

  // Takes the number from the codec's JSON form, so the enum's storage width need not be known
  // here. Unsigned results above INT64_MAX throw.
  int64_t EnumInteger(const ValueCodec& c, const void* field) {
    Engine::Json j;
    Engine::WriteContext wctx;
    c.Write(field, j, wctx);
    if (j.is_number_unsigned()) {
      uint64_t u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(INT64_MAX)) throw NrbfError("enum value out of range");
      return static_cast<int64_t>(u);
    }
    return j.get<int64_t>();
  }

  Value Box(const ValueCodec& c, int64_t value) {
    // Values outside the int32_t range get an Int64 value__: 2147483648 is wide, 7 is not. Each
    // width has its own ClassMeta.
    bool wide = value < INT32_MIN || value > INT32_MAX;
    // Box ids are negative but still advance the shared counter: with nextId_ at 5, the box is -5
    // and the next object 6.
    Object& box = NewObject(Object::Kind::Class, -(nextId_++));
    box.writeInline = true;
    box.meta = Meta(&c, wide ? 2 : 1, [&] {
      ClassMeta m;
      m.name = c.EnumTypeName();
      m.libraryId = Library();
      m.memberNames = {"value__"};
      MemberType t;
      t.binary = BinaryType::Primitive;
      t.primitive = wide ? PrimitiveType::Int64 : PrimitiveType::Int32;
      m.memberTypes = {t};
      return m;
    });
    box.members = {wide ? Value::Int64(value) : Value::Int32(static_cast<int32_t>(value))};
    return Value::Reference(box.id);
  }

  // Plain values are returned directly, and strings and enums become finished objects marked for
  // inline writing. Records and lists get an empty object that is queued, so their contents are
  // filled after the current object.
  Value ValueOf(const ValueCodec& c, const void* field) {
    switch (c.Kind()) {
      case ValueKind::Bool:
        return Value::Bool(*static_cast<const bool*>(field));
      case ValueKind::Int32:
        return Value::Int32(*static_cast<const int32_t*>(field));
      case ValueKind::Int64:
        return Value::Int64(*static_cast<const int64_t*>(field));
      case ValueKind::Float:
        return Value::Real(PrimitiveType::Single, *static_cast<const float*>(field));
      case ValueKind::Double:
        return Value::Real(PrimitiveType::Double, *static_cast<const double*>(field));
      case ValueKind::DateTime:
        return Value::Raw64(PrimitiveType::DateTime, static_cast<const DateTime*>(field)->ToRaw());
      case ValueKind::String: {
        Object& s = NewObject(Object::Kind::String, nextId_++);
        s.writeInline = true;
        s.text = *static_cast<const std::string*>(field);
        return Value::Reference(s.id);
      }
      case ValueKind::Enum:
        return Box(c, EnumInteger(c, field));
      case ValueKind::Record: {
        Object& o = NewObject(Object::Kind::Class, nextId_++);
        work_.push_back({&o, c.Record(), nullptr, nullptr, field});
        return Value::Reference(o.id);
      }
      case ValueKind::List: {
        Object& o = NewObject(Object::Kind::Class, nextId_++);
        work_.push_back({&o, nullptr, &c, nullptr, field});
        return Value::Reference(o.id);
      }
      default:
        throw NrbfError("a field of this kind cannot be written as MS-NRBF");
    }
  }

  void FillList(Object& obj, const ValueCodec& list, const void* field) {
    obj.meta = Meta(&list, 0, [&] {
      ClassMeta m;
      m.name = ListName(list);
      m.memberNames = {"_items", "_size", "_version"};
      MemberType i32;
      i32.binary = BinaryType::Primitive;
      i32.primitive = PrimitiveType::Int32;
      m.memberTypes = {ItemsTypeOf(list), i32, i32};
      return m;
    });
    size_t n = list.ListSize(field);
    // At this limit, 1073741823, ListCapacity gives 1073741824, which still fits an int32_t.
    if (n > static_cast<size_t>(INT32_MAX / 2)) throw NrbfError("list too long for MS-NRBF");
    Object& items = NewObject(Object::Kind::Array, nextId_++);
    work_.push_back({&items, nullptr, nullptr, &list, field});
    // The last value is _version, which a .NET list raises by one with each Add, hence the count
    // again.
    obj.members = {Value::Reference(items.id), Value::Int32(static_cast<int32_t>(n)),
                   Value::Int32(static_cast<int32_t>(n))};
  }

  void FillArray(Object& arr, const ValueCodec& list, const void* field) {
    const ValueCodec& element = *list.Element();
    size_t n = list.ListSize(field);
    int32_t capacity = ListCapacity(n);
    arr.element = TypeOf(element);
    arr.arrayType = BinaryArrayType::Single;
    arr.lengths = {capacity};
    arr.length = capacity;
    PrimitiveType p = PrimitiveOf(element.Kind());
    if (p != PrimitiveType::None) {
      arr.dense = true;
      arr.items.reserve(static_cast<size_t>(capacity));
      for (size_t i = 0; i < n; ++i)
        arr.items.push_back(ValueOf(element, list.ListAt(field, i)));
      // Spare slots need the element's own primitive type, because the writer rejects a value
      // whose type differs from the array's. Five integers have a capacity of 8 and get three such
      // zeros.
      Value zero;
      zero.kind = Value::Kind::Primitive;
      zero.type = p;
      arr.items.resize(static_cast<size_t>(capacity), zero);
      return;
    }
    if (element.Kind() == ValueKind::Enum) {  // value types: the spare slots hold the default value
      arr.dense = true;
      for (size_t i = 0; i < n; ++i)
        arr.items.push_back(Box(element, EnumInteger(element, list.ListAt(field, i))));
      for (size_t i = n; i < static_cast<size_t>(capacity); ++i)
        arr.items.push_back(Box(element, 0));
      return;
    }
    // Slots left unset stand for null. Five strings leave indexes 5 to 7 unset, which the writer
    // emits as one run of three nulls. It requires ascending indexes, as this loop sets them.
    arr.dense = false;
    for (size_t i = 0; i < n; ++i)
      arr.SetSparse(static_cast<int64_t>(i), ValueOf(element, list.ListAt(field, i)));
  }

  WriteOptions options_;
  Document doc_;
  int32_t nextId_ = 1;
  int32_t library_ = 0;
  std::map<std::pair<const void*, int>, std::shared_ptr<const ClassMeta>> metas_;
  std::deque<Work> work_;
};

}  // namespace

// Three items give 4, five give 8, and an exact power such as 8 stays 8. Above 1073741824 the next
// power no longer fits, so the result is capped at INT32_MAX.
int32_t ListCapacity(size_t count) {
  if (count == 0) return 0;
  size_t c = std::max<size_t>(4, std::bit_ceil(count));
  return static_cast<int32_t>(std::min<size_t>(c, INT32_MAX));
}

// Writes straight into the record, so an exception part-way leaves the fields mapped so far
// changed.
void MapRecord(const Document& doc, const TypeInfo& type, void* record) {
  Mapper(doc).Root(type, record);
}

void ReadRecord(std::string_view bytes, const TypeInfo& type, void* record, const ReadLimits& limits) {
  Document doc = Read(bytes, limits);
  MapRecord(doc, type, record);
}

Document BuildDocument(const TypeInfo& type, const void* record, const WriteOptions& options) {
  return Builder(options).Build(type, record);
}

std::string WriteRecord(const TypeInfo& type, const void* record, const WriteOptions& options) {
  return Write(BuildDocument(type, record, options));
}

}  // namespace Platform::Nrbf
