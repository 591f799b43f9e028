/*
 * Turns a Document into MS-NRBF bytes, appended to one string in a single pass. Run emits the
 * stream header, then drains a queue that begins with the root. Slot handles values that are not
 * raw primitives: it either nests the target object in place or emits a reference and queues the
 * target. Sets of queued and written ids keep an object from being written twice, and class
 * descriptions and library declarations are emitted on first use and then cited by id.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace Platform::Nrbf {

namespace {

// Bounds the recursion from Slot through WriteRecord and back. An inline object met at depth 64 is
// written as a reference and queued instead, so long chains cannot exhaust the stack.
constexpr int kMaxInlineDepth = 64;

class Writer {
 public:
  explicit Writer(const Document& doc) : doc_(doc) {}

  std::string Run() {
    const Object* root = doc_.Root();
    if (root == nullptr) throw NrbfError("the document has no root object " + std::to_string(doc_.rootId));
    U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    I32(doc_.rootId);
    I32(doc_.headerId);
    I32(1);
    I32(0);
    Enqueue(*root);
    while (!queue_.empty()) {
      const Object* o = queue_.front();
      queue_.pop_front();
      // The check is needed because an object queued at the depth limit may since have been
      // written inline by another slot that refers to it.
      if (!written_.count(o->id)) WriteRecord(*o, 0);
    }
    U8(static_cast<uint8_t>(RecordType::MessageEnd));
    return std::move(out_);
  }

 private:
  template <class T>
  void Raw(T v) {
    // Raw copies the bytes in native order, so a big-endian build must not compile.
    static_assert(std::endian::native == std::endian::little, "MS-NRBF is little-endian");
    char buf[sizeof(T)];
    std::memcpy(buf, &v, sizeof(T));
    out_.append(buf, sizeof(T));
  }
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void I32(int32_t v) { Raw(v); }
  // The length in bytes goes first, seven bits at a time, low group first, with the top bit set
  // while more follow: 300 becomes 0xAC 0x02. An empty string still writes one zero byte.
  void String(const std::string& s) {
    if (s.size() > static_cast<size_t>(INT32_MAX)) throw NrbfError("string too long for MS-NRBF");
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      U8(b);
    } while (n);
    out_.append(s);
  }

  // Raw primitives carry no type tag, so the value's type must equal the declared one. A value of
  // another width would shift all the bytes that follow it for the reader.
  void Primitive(const Value& v, PrimitiveType t, const std::string& where) {
    if (!v.IsPrimitive() || v.type != t)
      throw NrbfError(where + ": expected a " + PrimitiveName(t) + " value");
    switch (t) {
      case PrimitiveType::Boolean:
        U8(v.bits ? 1 : 0);
        break;
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
        U8(static_cast<uint8_t>(v.bits));
        break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        Raw(static_cast<uint16_t>(v.bits));
        break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
        Raw(static_cast<uint32_t>(v.bits));
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        Raw(v.bits);
        break;
      case PrimitiveType::Single:
        Raw(std::bit_cast<uint32_t>(static_cast<float>(v.real)));
        break;
      case PrimitiveType::Double:
        Raw(std::bit_cast<uint64_t>(v.real));
        break;
      // For a decimal, bits is an index into the document's list of decimal texts, not the value
      // itself.
      case PrimitiveType::Decimal:
        if (v.bits >= doc_.decimals.size()) throw NrbfError(where + ": decimal value missing");
        String(doc_.decimals[v.bits]);
        break;
      // Characters are written as UTF-8 without a length: U+20AC becomes 0xE2 0x82 0xAC.
      case PrimitiveType::Char: {
        uint32_t cp = static_cast<uint32_t>(v.bits);
        if (cp > 0x10FFFF) throw NrbfError(where + ": character out of range");
        if (cp < 0x80) {
          U8(static_cast<uint8_t>(cp));
        } else if (cp < 0x800) {
          U8(static_cast<uint8_t>(0xC0 | (cp >> 6)));
          U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
          U8(static_cast<uint8_t>(0xE0 | (cp >> 12)));
          U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
          U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        } else {
          U8(static_cast<uint8_t>(0xF0 | (cp >> 18)));
          U8(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
          U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
          U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        }
        break;
      }
      default:
        throw NrbfError(where + ": " + PrimitiveName(t) + " is not a value type");
    }
  }

  // Emits a declaration once per id; 0 means no library. It is a record of its own, so callers
  // must invoke it before they write the first byte of the class or array that needs it.
  void Library(int32_t id) {
    if (id == 0 || libraries_.count(id)) return;
    auto it = doc_.libraries.find(id);
    if (it == doc_.libraries.end()) throw NrbfError("library " + std::to_string(id) + " is not declared");
    U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    I32(id);
    String(it->second);
    libraries_.insert(id);
  }

  // Writes the extra data that follows a binary type byte. Kinds in the default case have none.
  void TypeInfo(const MemberType& m) {
    switch (m.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        U8(static_cast<uint8_t>(m.primitive));
        break;
      case BinaryType::SystemClass:
        String(m.className);
        break;
      case BinaryType::Class:
        String(m.className);
        I32(m.libraryId);
        break;
      default:
        break;
    }
  }

  // The insert fails for an id already queued or written, so repeated references add no further
  // entry.
  void Enqueue(const Object& o) {
    if (queued_.insert(o.id).second) queue_.push_back(&o);
  }

  const Object& Target(const Value& v, const std::string& where) const {
    const Object* o = doc_.Find(v.ref);
    if (o == nullptr) throw NrbfError(where + ": reference to missing object " + std::to_string(v.ref));
    return *o;
  }

  // A value in a member or element position that is not a raw primitive.
  void Slot(const Value& v, int depth, const std::string& where) {
    switch (v.kind) {
      case Value::Kind::Null:
        U8(static_cast<uint8_t>(RecordType::ObjectNull));
        return;
      case Value::Kind::Primitive:
        U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
        U8(static_cast<uint8_t>(v.type));
        Primitive(v, v.type, where);
        return;
      case Value::Kind::Reference: {
        const Object& o = Target(v, where);
        // An object is nested at the first slot that reaches it. Later slots find its id in
        // written_ and emit a reference, so shared inline objects keep their identity.
        if (o.writeInline && !written_.count(o.id) && depth < kMaxInlineDepth) {
          WriteRecord(o, depth + 1);
          return;
        }
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(o.id);
        if (!written_.count(o.id)) Enqueue(o);
        return;
      }
    }
  }

  // Picks the shortest record for a run of nulls: 1 takes one byte, 2 to 255 take two, and 256 or
  // more take five. Zero writes nothing.
  void Nulls(int64_t n) {
    while (n > 0) {
      if (n == 1) {
        U8(static_cast<uint8_t>(RecordType::ObjectNull));
        return;
      }
      if (n <= 255) {
        U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
        U8(static_cast<uint8_t>(n));
        return;
      }
      int32_t chunk = static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
      U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
      I32(chunk);
      n -= chunk;
    }
  }

  void WriteRecord(const Object& o, int depth) {
    // Marked before the contents are written, so that an object which refers back to itself,
    // directly or through others, yields a reference instead of endless recursion.
    written_.insert(o.id);
    queued_.insert(o.id);
    switch (o.kind) {
      case Object::Kind::String:
        U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
        I32(o.id);
        String(o.text);
        return;
      case Object::Kind::Class:
        WriteClass(o, depth);
        return;
      case Object::Kind::Array:
        WriteArray(o, depth);
        return;
    }
  }

  void WriteClass(const Object& o, int depth) {
    if (!o.meta) throw NrbfError("object " + std::to_string(o.id) + " has no class");
    const ClassMeta& meta = *o.meta;
    if (meta.hasTypes && meta.memberTypes.size() != meta.memberNames.size())
      throw NrbfError("class " + meta.name + ": member types do not match the members");
    if (o.members.size() != meta.memberNames.size())
      throw NrbfError("object " + std::to_string(o.id) + " of " + meta.name + ": wrong number of members");
    // Classes are compared by the address of their ClassMeta, not by name. A repeat cites the id
    // of the first object written with that description.
    auto seen = metaIds_.find(o.meta.get());
    if (seen != metaIds_.end()) {
      U8(static_cast<uint8_t>(RecordType::ClassWithId));
      I32(o.id);
      I32(seen->second);
    } else {
      // Libraries must be declared before the class record's type byte, or their records would
      // land inside it.
      Library(meta.libraryId);
      for (const MemberType& m : meta.memberTypes)  // a type's library may also come later
        if (m.binary == BinaryType::Class && doc_.libraries.count(m.libraryId)) Library(m.libraryId);
      RecordType r = meta.hasTypes ? (meta.IsSystem() ? RecordType::SystemClassWithMembersAndTypes
                                                      : RecordType::ClassWithMembersAndTypes)
                                   : (meta.IsSystem() ? RecordType::SystemClassWithMembers
                                                      : RecordType::ClassWithMembers);
      U8(static_cast<uint8_t>(r));
      I32(o.id);
      String(meta.name);
      I32(static_cast<int32_t>(meta.memberNames.size()));
      for (const std::string& n : meta.memberNames)
        String(n);
      if (meta.hasTypes) {
        for (const MemberType& m : meta.memberTypes)
          U8(static_cast<uint8_t>(m.binary));
        for (const MemberType& m : meta.memberTypes)
          TypeInfo(m);
      }
      if (!meta.IsSystem()) I32(meta.libraryId);
      // Registered before the members are written, so an inline member of the same class can
      // already cite this object.
      metaIds_[o.meta.get()] = o.id;
    }
    // A member declared as a primitive is written bare, since its type is in the class
    // description. Other members need a record header, which Slot supplies.
    for (size_t i = 0; i < o.members.size(); ++i) {
      if (meta.hasTypes && meta.memberTypes[i].binary == BinaryType::Primitive) {
        Primitive(o.members[i], meta.memberTypes[i].primitive, meta.name + "." + meta.memberNames[i]);
      } else {
        Slot(o.members[i], depth, meta.name + "." + meta.memberNames[i]);
      }
    }
  }

  void WriteArray(const Object& o, int depth) {
    // The compact array records have no room for a rank or lower bounds, so other shapes use
    // BinaryArray, as do arrays of class elements.
    bool single = (o.arrayType == BinaryArrayType::Single) && o.lengths.size() == 1 && o.lowerBounds.empty();
    if (o.element.binary == BinaryType::Class && doc_.libraries.count(o.element.libraryId))
      Library(o.element.libraryId);
    const std::string where = "array " + std::to_string(o.id);
    if (single && o.element.binary == BinaryType::Primitive) {
      U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
      I32(o.id);
      I32(static_cast<int32_t>(o.length));
      U8(static_cast<uint8_t>(o.element.primitive));
    } else if (single && (o.element.binary == BinaryType::String || o.element.binary == BinaryType::Object)) {
      U8(static_cast<uint8_t>(o.element.binary == BinaryType::String ? RecordType::ArraySingleString
                                                                     : RecordType::ArraySingleObject));
      I32(o.id);
      I32(static_cast<int32_t>(o.length));
    } else {
      U8(static_cast<uint8_t>(RecordType::BinaryArray));
      I32(o.id);
      U8(static_cast<uint8_t>(o.arrayType));
      I32(static_cast<int32_t>(o.lengths.size()));
      for (int32_t l : o.lengths)
        I32(l);
      for (int32_t b : o.lowerBounds)
        I32(b);
      U8(static_cast<uint8_t>(o.element.binary));
      TypeInfo(o.element);
    }
    if (o.element.binary == BinaryType::Primitive) {
      for (int64_t i = 0; i < o.length; ++i)
        Primitive(o.At(i), o.element.primitive, where);
      return;
    }
    if (o.dense) {
      // Nulls are counted and flushed before the next real element. For a, null, null, b this
      // writes a, a run of two, then b; the call after the loop flushes trailing nulls.
      int64_t nulls = 0;
      for (int64_t i = 0; i < o.length; ++i) {
        Value v = o.At(i);
        if (v.IsNull()) {
          ++nulls;
          continue;
        }
        Nulls(nulls);
        nulls = 0;
        Slot(v, depth, where);
      }
      Nulls(nulls);
      return;
    }
    // The first index not yet written. Indexes must rise strictly, so duplicates throw too. With a
    // length of 8 and items at 0 to 4, it ends at 5 and the last call writes three nulls.
    int64_t next = 0;
    for (size_t k = 0; k < o.items.size(); ++k) {
      int64_t index = o.itemIndexes[k];
      if (index < next || index >= o.length) throw NrbfError(where + ": element indexes out of order");
      Nulls(index - next);
      Slot(o.items[k], depth, where);
      next = index + 1;
    }
    Nulls(o.length - next);
  }

  const Document& doc_;
  std::string out_;
  std::deque<const Object*> queue_;
  std::unordered_set<int32_t> queued_;
  std::unordered_set<int32_t> written_;
  std::unordered_set<int32_t> libraries_;
  std::unordered_map<const ClassMeta*, int32_t> metaIds_;
};

}  // namespace

std::string Write(const Document& doc) {
  return Writer(doc).Run();
}

}  // namespace Platform::Nrbf
