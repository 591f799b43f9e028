/*
 * Turns the member pointers listed in a type's Describe() into FieldInfo entries that read, write
 * and copy a field through a void pointer. Field() asks CodecOf<M> for the one shared codec of the
 * member's C++ type. List and record codecs pass the work on to the codecs of what they hold, so
 * nested data is handled by recursion down to single values. The codecs keep no state: results go
 * into the field, the JSON or the context passed in. A bad value ends in ctx.Fail, which must not
 * return, because the lines after it use the value as already checked.
 */
#pragma once
// Field codecs for every C++ type an authored or saved field may have, and the definitions of
// TypeBuilder's members. Include this only in the source file that holds a type's Describe().
// References to scene objects and components (Ref<T>) have their codec in
// engine/scene/RefCodec.h.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/AssetSource.h"
#include "engine/data/DataContext.h"
#include "engine/data/DataError.h"
#include "engine/data/EnumEntry.h"
#include "engine/data/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

namespace codec {

// Floats are written with the shortest text that reads back as the same float ("0.1", not
// "0.10000000149011612"), as other writers of these files do.
inline double ShortestFloat(float f) {
  // The detour through text matters. Casting 0.1f straight to double keeps the float's rounding
  // error, while parsing its text "0.1" gives the double nearest to 0.1, which prints as 0.1
  // again.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  return d;
}

inline const char* JsonKind(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

// A boolean does not count as a number. Without this check get<float>() would quietly turn true
// into 1.
inline void ExpectNumber(const Json& j, ReadContext& ctx) {
  if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + JsonKind(j));
}

template <class I>
I ReadInteger(const Json& j, ReadContext& ctx) {
  ExpectNumber(j, ctx);
  if (j.is_number_float()) {
    double d = j.get<double>();
    // 7.0 is accepted as 7, but 7.5 is refused rather than cut down to 7.
    if (d != std::trunc(d)) ctx.Fail("expected a whole number, got " + j.dump());
    if (d < static_cast<double>(std::numeric_limits<I>::min()) || d > static_cast<double>(std::numeric_limits<I>::max()))
      ctx.Fail("number " + j.dump() + " is out of range");
    return static_cast<I>(d);
  }
  // Must come before the signed read below, where a value above the int64_t maximum would turn
  // negative. With I = int32_t, 3000000000 is above 2147483647 and fails here.
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) ctx.Fail("number " + j.dump() + " is out of range");
    return static_cast<I>(u);
  }
  int64_t v = j.get<int64_t>();
  if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) || v > static_cast<int64_t>(std::numeric_limits<I>::max()))
    ctx.Fail("number " + j.dump() + " is out of range");
  return static_cast<I>(v);
}

// Callers index the result without checking, so the size test here is what keeps v[minCount - 1]
// in bounds. Where the two counts differ, the caller looks at size() to learn which form was
// authored.
inline std::vector<float> ReadFloats(const Json& j, ReadContext& ctx, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    ctx.Fail("expected an array of " + std::to_string(minCount) +
             (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " + j.dump());
  }
  std::vector<float> out;
  for (const Json& e : j) {
    ExpectNumber(e, ctx);
    out.push_back(e.get<float>());
  }
  return out;
}

template <class T>
class ScalarCodec;

// For codecs whose field can be copied by plain assignment with no help from the context. The
// class using it must define the alias T as its field type.
#define CORVANS_SIMPLE_COPY \
  void Copy(void* d, const void* s, CopyContext&) const override { *static_cast<T*>(d) = *static_cast<const T*>(s); }

template <>
class ScalarCodec<bool> final : public ValueCodec {
  using T = bool;

 public:
  ValueKind Kind() const override { return ValueKind::Bool; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    // Null means false only in lenient reading; with strictUnknownFields set it is an error.
    if (j.is_boolean()) *static_cast<T*>(f) = j.get<bool>();
    else if (j.is_null() && !ctx.strictUnknownFields) *static_cast<T*>(f) = false;
    else ctx.Fail(std::string("expected true or false, got ") + JsonKind(j));
  }
  void Write(const void* f, Json& out, WriteContext&) const override { out = *static_cast<const T*>(f); }
  CORVANS_SIMPLE_COPY
};

template <>
class ScalarCodec<int32_t> final : public ValueCodec {
  using T = int32_t;

 public:
  ValueKind Kind() const override { return ValueKind::Int32; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override { *static_cast<T*>(f) = ReadInteger<T>(j, ctx); }
  void Write(const void* f, Json& out, WriteContext&) const override { out = *static_cast<const T*>(f); }
  CORVANS_SIMPLE_COPY
};

template <>
class ScalarCodec<int64_t> final : public ValueCodec {
  using T = int64_t;

 public:
  ValueKind Kind() const override { return ValueKind::Int64; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override { *static_cast<T*>(f) = ReadInteger<T>(j, ctx); }
  void Write(const void* f, Json& out, WriteContext&) const override { out = *static_cast<const T*>(f); }
  CORVANS_SIMPLE_COPY
};

template <>
class ScalarCodec<float> final : public ValueCodec {
  using T = float;

 public:
  ValueKind Kind() const override { return ValueKind::Float; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    ExpectNumber(j, ctx);
    *static_cast<T*>(f) = j.get<float>();
  }
  void Write(const void* f, Json& out, WriteContext&) const override {
    float v = *static_cast<const T*>(f);
    if (std::isfinite(v)) out = ShortestFloat(v);
    else out = 0.0;  // JSON has no infinities; never write null
  }
  CORVANS_SIMPLE_COPY
};

template <>
class ScalarCodec<double> final : public ValueCodec {
  using T = double;

 public:
  ValueKind Kind() const override { return ValueKind::Double; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    ExpectNumber(j, ctx);
    *static_cast<T*>(f) = j.get<double>();
  }
  void Write(const void* f, Json& out, WriteContext&) const override {
    double v = *static_cast<const T*>(f);
    // NaN and infinity are stored as 0, so the record still holds a number. A null would be
    // refused by ExpectNumber when the record is read back.
    out = std::isfinite(v) ? v : 0.0;
  }
  CORVANS_SIMPLE_COPY
};

template <>
class ScalarCodec<std::string> final : public ValueCodec {
  using T = std::string;

 public:
  ValueKind Kind() const override { return ValueKind::String; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    // Null gives an empty string in strict reading too, unlike the bool codec.
    if (j.is_string()) *static_cast<T*>(f) = j.get<std::string>();
    else if (j.is_null()) static_cast<T*>(f)->clear();
    else ctx.Fail(std::string("expected a string, got ") + JsonKind(j));
  }
  void Write(const void* f, Json& out, WriteContext&) const override { out = *static_cast<const T*>(f); }
  CORVANS_SIMPLE_COPY
};

template <>
class ScalarCodec<Vector2> final : public ValueCodec {
  using T = Vector2;

 public:
  ValueKind Kind() const override { return ValueKind::Vector2; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    auto v = ReadFloats(j, ctx, 2, 2);
    *static_cast<T*>(f) = {v[0], v[1]};
  }
  void Write(const void* f, Json& out, WriteContext&) const override {
    auto& v = *static_cast<const T*>(f);
    out = Json::array({ShortestFloat(v.x), ShortestFloat(v.y)});
  }
  CORVANS_SIMPLE_COPY
};

template <>
class ScalarCodec<Vector3> final : public ValueCodec {
  using T = Vector3;

 public:
  ValueKind Kind() const override { return ValueKind::Vector3; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    auto v = ReadFloats(j, ctx, 3, 3);
    *static_cast<T*>(f) = {v[0], v[1], v[2]};
  }
  void Write(const void* f, Json& out, WriteContext&) const override {
    auto& v = *static_cast<const T*>(f);
    out = Json::array({ShortestFloat(v.x), ShortestFloat(v.y), ShortestFloat(v.z)});
  }
  CORVANS_SIMPLE_COPY
};

// Authored as Euler degrees [x, y, z] or as a quaternion [x, y, z, w].
template <>
class ScalarCodec<Quaternion> final : public ValueCodec {
  using T = Quaternion;

 public:
  ValueKind Kind() const override { return ValueKind::Quaternion; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    // The element count picks the form: three numbers go to Quaternion::Euler, four are taken as
    // x, y, z, w and normalized.
    auto v = ReadFloats(j, ctx, 3, 4);
    *static_cast<T*>(f) = v.size() == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion{v[0], v[1], v[2], v[3]}.Normalized();
  }
  void Write(const void* f, Json& out, WriteContext&) const override {
    auto& q = *static_cast<const T*>(f);
    // Four numbers are written whichever form was authored, so a saved rotation is read back as a
    // quaternion and not as angles.
    out = Json::array({ShortestFloat(q.x), ShortestFloat(q.y), ShortestFloat(q.z), ShortestFloat(q.w)});
  }
  CORVANS_SIMPLE_COPY
};

// Authored as [r, g, b], [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
template <>
class ScalarCodec<Color> final : public ValueCodec {
  using T = Color;

 public:
  ValueKind Kind() const override { return ValueKind::Color; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    if (j.is_string()) {
      Color c;
      if (!Color::TryParseHtml(j.get<std::string>().c_str(), c)) ctx.Fail("expected a colour like \"#RRGGBB\", got " + j.dump());
      *static_cast<T*>(f) = c;
      return;
    }
    // Alpha is optional: [1, 0.5, 0] is read as [1, 0.5, 0, 1], fully opaque.
    auto v = ReadFloats(j, ctx, 3, 4);
    *static_cast<T*>(f) = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
  }
  void Write(const void* f, Json& out, WriteContext&) const override {
    auto& c = *static_cast<const T*>(f);
    out = Json::array({ShortestFloat(c.r), ShortestFloat(c.g), ShortestFloat(c.b), ShortestFloat(c.a)});
  }
  CORVANS_SIMPLE_COPY
};

// True when an EnumEntries overload accepts an E*. The null pointer only carries the type, so that
// lookup searches the namespace of E. The overload has to be visible before the codec of E is
// first used.
template <class E>
concept NamedEnum = requires { EnumEntries(static_cast<E*>(nullptr)); };

// Stored as the underlying integer; authored data may also spell a value's name.
template <class E>
class EnumCodec final : public ValueCodec {
  using T = E;
  using U = std::underlying_type_t<E>;

 public:
  ValueKind Kind() const override { return ValueKind::Enum; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    if (j.is_string()) {
      if constexpr (NamedEnum<E>) {
        std::string name = j.get<std::string>();
        // Names must match exactly, including case. If two entries share a value, either name can
        // be read.
        for (const auto& e : EnumEntries(static_cast<E*>(nullptr))) {
          if (name == e.name) {
            *static_cast<T*>(f) = e.value;
            return;
          }
        }
        ctx.Fail("unknown value \"" + name + "\" of " + FullTypeName<E>());
      } else {
        ctx.Fail("expected a number for " + FullTypeName<E>() + ", got " + j.dump());
      }
    }
    *static_cast<T*>(f) = static_cast<E>(ReadInteger<U>(j, ctx));
  }
  // Widened by signedness, so a uint64_t value in the upper half of its range is not written as a
  // negative number.
  void Write(const void* f, Json& out, WriteContext&) const override {
    out = static_cast<std::conditional_t<std::is_signed_v<U>, int64_t, uint64_t>>(static_cast<U>(*static_cast<const T*>(f)));
  }
  // The first entry with this value gives the name. A value with no entry, or an enum without
  // entries, comes back as its number in text, such as "7".
  std::string EnumName(const void* f) const override {
    if constexpr (NamedEnum<E>) {
      for (const auto& e : EnumEntries(static_cast<E*>(nullptr)))
        if (e.value == *static_cast<const T*>(f)) return e.name;
    }
    return std::to_string(static_cast<int64_t>(static_cast<U>(*static_cast<const T*>(f))));
  }
  std::string EnumTypeName() const override { return FullTypeName<E>(); }
  CORVANS_SIMPLE_COPY
};

#undef CORVANS_SIMPLE_COPY

// Maps a C++ field type to its codec. The primary template has no body, so a field of an
// unsupported type stops at compile time. Support for a new type is added as another
// specialization.
template <class T, class = void>
struct CodecOf;

// Each call fetches TypeOf<R>() when the codec is used, not when a field is declared. A record can
// therefore hold a list of its own type: Describe() only takes the codec's address and does not
// enter TypeOf<R>() again while it is still building.
template <class R>
class RecordCodec final : public ValueCodec {
 public:
  ValueKind Kind() const override { return ValueKind::Record; }
  const TypeInfo* Record() const override { return &TypeOf<R>(); }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    // Lenient null resets the whole record to its defaults. An object, by contrast, is read over
    // the current contents, and fields it does not mention keep their values.
    if (j.is_null()) {
      if (ctx.strictUnknownFields) ctx.Fail("expected an object for " + TypeOf<R>().fullName + ", got null");
      *static_cast<R*>(f) = R();
      return;
    }
    TypeOf<R>().ReadFields(f, j, ctx);
  }
  void Write(const void* f, Json& out, WriteContext& ctx) const override { TypeOf<R>().WriteFields(f, out, ctx); }
  void Copy(void* d, const void* s, CopyContext& ctx) const override { TypeOf<R>().CopyFields(d, s, ctx); }
  void ReleaseAssetRefs(void* f) const override { TypeOf<R>().ReleaseAssetRefs(f); }
};

// The void pointers must point to a std::vector<T>. Element access does no bounds check, so
// generic walkers have to keep i below ListSize(), and pointers from ListAt() are invalid after a
// resize that reallocates.
template <class T>
class ListCodec final : public ValueCodec {
  using L = std::vector<T>;

 public:
  ValueKind Kind() const override { return ValueKind::List; }
  const ValueCodec* Element() const override { return &CodecOf<T>::Get(); }
  size_t ListSize(const void* f) const override { return static_cast<const L*>(f)->size(); }
  void ListResize(void* f, size_t n) const override { static_cast<L*>(f)->resize(n); }
  void* ListAt(void* f, size_t i) const override { return &(*static_cast<L*>(f))[i]; }
  const void* ListAt(const void* f, size_t i) const override { return &(*static_cast<const L*>(f))[i]; }

  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    L& list = *static_cast<L*>(f);
    if (j.is_null()) {
      list.clear();
      return;
    }
    // Fails before the list is cleared, so a value of the wrong kind leaves the old elements in
    // place.
    if (!j.is_array()) ctx.Fail(std::string("expected an array, got ") + JsonKind(j));
    list.clear();
    list.resize(j.size());  // sized once: deferred references point into the elements
    for (size_t i = 0; i < j.size(); ++i) {
      // Declared outside the try block, so the element's scope is still open when the catch below
      // calls Note.
      FieldScope scope(ctx, i);
      if (!ctx.Collecting()) {
        CodecOf<T>::Get().Read(&list[i], j[i], ctx);
        continue;
      }
      // While collecting, a bad element is noted and the loop goes on. The element keeps its slot,
      // holding defaults or what was read before the error, so later elements do not shift: if
      // j[1] of three is bad, j[2] still lands in list[2].
      try {
        CodecOf<T>::Get().Read(&list[i], j[i], ctx);
      } catch (const DataError& e) {
        ctx.Note(e.what());
      }
    }
  }
  void Write(const void* f, Json& out, WriteContext& ctx) const override {
    const L& list = *static_cast<const L*>(f);
    out = Json::array();
    for (const T& e : list) {
      Json item;
      CodecOf<T>::Get().Write(&e, item, ctx);
      out.push_back(std::move(item));
    }
  }
  // The two lists must be different objects, because the target is emptied before the source is
  // read. Clearing first also means each element is copied onto a fresh default one, and the
  // single resize keeps elements from moving while they are filled.
  void Copy(void* d, const void* s, CopyContext& ctx) const override {
    L& dst = *static_cast<L*>(d);
    const L& src = *static_cast<const L*>(s);
    dst.clear();
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) CodecOf<T>::Get().Copy(&dst[i], &src[i], ctx);
  }
  void ReleaseAssetRefs(void* f) const override {
    for (T& e : *static_cast<L*>(f)) CodecOf<T>::Get().ReleaseAssetRefs(&e);
  }
};

// Authored as the path of an asset file under assets/, or null.
template <class T>
class AssetRefCodec final : public ValueCodec {
 public:
  ValueKind Kind() const override { return ValueKind::AssetRef; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    auto* ref = static_cast<AssetRef<T>*>(f);
    if (j.is_null()) {
      *ref = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected an asset path, got ") + JsonKind(j));
    // Tested only once a path is present, so null references can be read in a context that has no
    // asset source.
    if (ctx.assets == nullptr) ctx.Fail("asset references cannot be read here");
    std::shared_ptr<Asset> a;
    try {
      a = ctx.assets->Load(j.get<std::string>());
    } catch (const DataError& e) {
      ctx.Fail(e.what());  // says where the reference is
    }
    // An asset of a class derived from T is accepted as well. Otherwise the message gives both the
    // type found and the type wanted.
    auto typed = std::dynamic_pointer_cast<T>(a);
    if (!typed) ctx.Fail("asset " + j.dump() + " is a " + a->Type().fullName + ", not a " + FullTypeName<T>());
    *ref = AssetRef<T>(typed);
  }
  void Write(const void* f, Json& out, WriteContext&) const override {
    const auto& ref = *static_cast<const AssetRef<T>*>(f);
    if (ref) out = ref->Path();
    else out = nullptr;
  }
  void Copy(void* d, const void* s, CopyContext&) const override {
    *static_cast<AssetRef<T>*>(d) = *static_cast<const AssetRef<T>*>(s);
  }
  // Scalar fields inherit the empty default, while records and lists forward the call, so it
  // reaches references at any depth.
  void ReleaseAssetRefs(void* f) const override { *static_cast<AssetRef<T>*>(f) = nullptr; }
};

// The match is on the exact type. A uint32_t or int16_t field has no codec here and does not
// compile.
template <class T>
struct CodecOf<T, std::enable_if_t<std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                                   std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                                   std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                   std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>>> {
  static const ValueCodec& Get() {
    static const ScalarCodec<T> c;
    return c;
  }
};

template <class E>
struct CodecOf<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const ValueCodec& Get() {
    static const EnumCodec<E> c;
    return c;
  }
};

template <class T>
struct CodecOf<std::vector<T>> {
  // std::vector<bool> packs its flags into bits, so it has no addressable elements for ListAt()
  // and Read to point to.
  static_assert(!std::is_same_v<T, bool>, "use std::vector<int32_t> for lists of flags");
  static const ValueCodec& Get() {
    static const ListCodec<T> c;
    return c;
  }
};

template <class T>
struct CodecOf<AssetRef<T>> {
  static const ValueCodec& Get() {
    static const AssetRefCodec<T> c;
    return c;
  }
};

// Assets and types that describe their own kind, such as components, are shut out. They cannot be
// embedded by value as a field; an asset is held through AssetRef<T> instead.
template <class R>
struct CodecOf<R, std::enable_if_t<std::is_class_v<R> && Describable<R> && !DescribesOwnKind<R> &&
                                   !std::is_base_of_v<Asset, R>>> {
  static const ValueCodec& Get() {
    static const RecordCodec<R> c;
    return c;
  }
};

}  // namespace codec

// Fields are appended in call order, which is also the order in which records are written.
template <class T>
template <class M, class C>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M C::*member) {
  static_assert(std::is_base_of_v<C, T>, "the field must belong to the described type or a base");
  FieldInfo f;
  f.name = name;
  // The codec is a function-local static shared by all fields of type M, so the raw pointer needs
  // no owner.
  f.codec = &codec::CodecOf<M>::Get();
  // The object pointer must have been made from a T*. A pointer to a base converted to void* would
  // give a wrong address if that base does not sit at the start of T.
  f.access = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
  info_.fields.push_back(std::move(f));
  return *this;
}

// Takes only operations without arguments or result, since authored data supplies just a name.
template <class T>
template <class C>
TypeBuilder<T>& TypeBuilder<T>::Method(const char* name, void (C::*method)()) {
  static_assert(std::is_base_of_v<C, T>, "the method must belong to the described type or a base");
  info_.methods.push_back({name, [method](void* object) { (static_cast<T*>(object)->*method)(); }});
  return *this;
}

// Call it before the type's own Field() and Method() calls to keep base entries first. TypeOf<B>()
// builds and registers the base on demand, so bases need no earlier set-up.
template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base of the described type");
  for (const FieldInfo& bf : TypeOf<B>().fields) {
    FieldInfo f = bf;
    // The base accessor expects a B*, so the new one wraps it and converts T* to B* first. If B
    // sits 16 bytes into T, inner receives the object's address plus 16. The accessor is captured
    // by value and does not depend on the base's list.
    auto inner = bf.access;
    f.access = [inner](void* object) -> void* { return inner(static_cast<B*>(static_cast<T*>(object))); };
    info_.fields.push_back(std::move(f));
  }
  for (const MethodInfo& bm : TypeOf<B>().methods) {
    auto inner = bm.invoke;
    info_.methods.push_back(
        {bm.name, [inner](void* object) { inner(static_cast<B*>(static_cast<T*>(object))); }});
  }
  return *this;
}

}  // namespace Engine
