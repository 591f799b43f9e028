/*
 * Parses a byte stream into a Document in one forward pass. Run checks the header, then hands each
 * top-level record to ReadTopLevel until MessageEnd; Class and Array read their values through
 * ReadSlot, which calls back into them for records nested inline. Every object is stored in the
 * document under its id, and the values that point to it hold only that id. Libraries and class
 * metadata must appear before they are used, but references may point forward, so they are checked
 * once the whole stream is read. The first error throws NrbfError and no partial document is
 * returned.
 */
#include "platform/nrbf/NrbfReader.h"

#include <bit>
#include <cstring>
#include <limits>

namespace Platform::Nrbf {

namespace {

// The table is indexed by the record tag, so its order must match RecordType from 0 to 17. Higher
// tags are reported by number, for example "unknown record type 21".
std::string RecordName(uint8_t r) {
  static const char* names[] = {"SerializedStreamHeader",
                                "ClassWithId",
                                "SystemClassWithMembers",
                                "ClassWithMembers",
                                "SystemClassWithMembersAndTypes",
                                "ClassWithMembersAndTypes",
                                "BinaryObjectString",
                                "BinaryArray",
                                "MemberPrimitiveTyped",
                                "MemberReference",
                                "ObjectNull",
                                "MessageEnd",
                                "BinaryLibrary",
                                "ObjectNullMultiple256",
                                "ObjectNullMultiple",
                                "ArraySinglePrimitive",
                                "ArraySingleObject",
                                "ArraySingleString"};
  if (r < sizeof names / sizeof names[0]) return names[r];
  return "unknown record type " + std::to_string(r);
}

// What a member or element position holds: a value, or a run of nulls.
struct Slot {
  // With nulls at 0 this is one item, which may itself be null; otherwise nulls counts the
  // consecutive empty positions and value carries nothing.
  Value value;
  int64_t nulls = 0;
};

// Works for a single Run, which moves the document out. It only views the input, so the bytes must
// stay alive until Run returns; the document holds copies of all text.
class Reader {
 public:
  Reader(std::string_view bytes, const ReadLimits& limits) : data_(bytes), limits_(limits) {}

  Document Run() {
    if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      Fail(0, "not an MS-NRBF stream (no serialization header)");
    doc_.rootId = I32();
    doc_.headerId = I32();
    int32_t major = I32();
    int32_t minor = I32();
    // Both version numbers are already consumed, so pos_ - 8 points back at the major one.
    if (major != 1 || minor != 0)
      Fail(pos_ - 8, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    // Only MessageEnd leaves this loop normally. Input that ends earlier fails in U8 as truncated,
    // and bytes after MessageEnd are not looked at.
    for (;;) {
      size_t at = pos_;
      uint8_t r = U8();
      if (r == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      ReadTopLevel(r, at);
    }
    // An object may be defined after the record that refers to it, so a missing target is certain
    // only now. The saved offset lets the message point at the reference itself.
    for (const auto& [id, at] : references_)
      if (doc_.Find(id) == nullptr)
        Fail(at, "reference to object " + std::to_string(id) + ", which the stream lacks");
    if (doc_.Find(doc_.rootId) == nullptr)
      Fail(5, "the root object " + std::to_string(doc_.rootId) + " is missing");
    // The document owns its objects through unique_ptr and cannot be copied, and a data member is
    // not moved implicitly on return.
    return std::move(doc_);
  }

 private:
  // Marked noreturn so that functions returning a value may end in a call to it.
  [[noreturn]] void Fail(size_t at, const std::string& what) const {
    throw NrbfError("MS-NRBF at byte " + std::to_string(at) + ": " + what);
  }
  // Cannot wrap below zero, because pos_ advances only after a check against the bytes left.
  size_t Left() const { return data_.size() - pos_; }
  void Need(size_t n) const {
    if (Left() < n)
      Fail(pos_,
           "truncated (" + std::to_string(n) + " more bytes needed, " + std::to_string(Left()) + " left)");
  }
  // Copies with memcpy because pos_ may have any alignment. The value is taken in host byte order,
  // so the assertion stops a build for a big-endian host.
  template <class T>
  T Raw() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    static_assert(std::endian::native == std::endian::little, "MS-NRBF is little-endian");
    return v;
  }
  uint8_t U8() { return Raw<uint8_t>(); }
  int32_t I32() { return Raw<int32_t>(); }

  // A count that the rest of the stream must be able to hold, `minBytes` per item.
  int32_t Count(const char* what, size_t minBytes) {
    size_t at = pos_;
    int32_t n = I32();
    if (n < 0) Fail(at, std::string("negative ") + what + " " + std::to_string(n));
    // Compared in 64 bits so the product cannot overflow. It runs before callers reserve memory: a
    // count of 1000 with 200 bytes left fails here and allocates nothing.
    if (minBytes > 0 && static_cast<uint64_t>(n) * minBytes > Left())
      Fail(at, std::string(what) + " " + std::to_string(n) + " does not fit in the " +
                   std::to_string(Left()) + " bytes left");
    return n;
  }

  // The length prefix holds 7 bits per byte, lowest first, and a set top bit means another byte
  // follows. Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. The text is copied as raw bytes
  // without checking its encoding.
  std::string String() {
    size_t at = pos_;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail(at, "string length prefix longer than 5 bytes");
      uint8_t b = U8();
      // The fifth byte may add only 3 bits to the 28 already read, which keeps the length below
      // 2^31. The mask covers the continuation bit too, so a sixth byte is never reached.
      if (shift == 28 && (b & 0xF8) != 0) Fail(at, "string length out of range");
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    // Must come before the copy, or a few prefix bytes could demand an allocation of up to 2 GB.
    if (length > Left())
      Fail(at, "string of " + std::to_string(length) + " bytes does not fit in the " +
                   std::to_string(Left()) + " bytes left");
    std::string s(data_.data() + pos_, length);
    pos_ += length;
    return s;
  }

  // Refuses None, Null and unknown tags, and by default String, so the result can go straight to
  // PrimitiveValue without reaching its error branch.
  PrimitiveType Primitive(bool allowString = false) {
    size_t at = pos_;
    auto t = static_cast<PrimitiveType>(U8());
    if (!IsValuePrimitive(t) && !(allowString && t == PrimitiveType::String))
      Fail(at, "invalid primitive type " + PrimitiveName(t));
    return t;
  }

  // Reads the raw payload with no tag in front; the caller already knows the type. Signed types
  // are widened with their sign: bytes FE FF give -2 as Int16 but 65534 as UInt16.
  Value PrimitiveValue(PrimitiveType t) {
    size_t at = pos_;
    switch (t) {
      case PrimitiveType::Boolean:
        return Value::Bool(U8() != 0);
      case PrimitiveType::Byte:
        return Value::Integral(t, Raw<uint8_t>());
      case PrimitiveType::SByte:
        return Value::Integral(t, Raw<int8_t>());
      case PrimitiveType::Int16:
        return Value::Integral(t, Raw<int16_t>());
      case PrimitiveType::UInt16:
        return Value::Integral(t, Raw<uint16_t>());
      case PrimitiveType::Int32:
        return Value::Integral(t, Raw<int32_t>());
      case PrimitiveType::UInt32:
        return Value::Integral(t, Raw<uint32_t>());
      case PrimitiveType::Int64:
        return Value::Integral(t, Raw<int64_t>());
      case PrimitiveType::UInt64:
        return Value::Raw64(t, Raw<uint64_t>());
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        return Value::Raw64(t, Raw<uint64_t>());
      case PrimitiveType::Single:
        return Value::Real(t, std::bit_cast<float>(Raw<uint32_t>()));
      case PrimitiveType::Double:
        return Value::Real(t, std::bit_cast<double>(Raw<uint64_t>()));
      case PrimitiveType::Decimal: {
        // The text goes into the document's table and the value keeps its index, so the first
        // Decimal of a stream has bits 0.
        doc_.decimals.push_back(String());
        return Value::Raw64(t, doc_.decimals.size() - 1);
      }
      case PrimitiveType::Char: {
        uint8_t b = U8();
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character, such as a stray continuation byte.
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        if (extra < 0) Fail(at, "invalid UTF-8 character");
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82
        // AC starts with 2, becomes 0x82 after the second byte and 0x20AC after the third.
        uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
          uint8_t c = U8();
          if ((c & 0xC0) != 0x80) Fail(at, "invalid UTF-8 character");
          cp = (cp << 6) | (c & 0x3F);
        }
        // The four-byte form can encode up to 0x1FFFFF, so the upper limit needs its own test; F4
        // 90 80 80 would give 0x110000.
        if (cp > 0x10FFFF) Fail(at, "character beyond U+10FFFF");
        return Value::Integral(t, cp);
      }
      default:
        Fail(at, "invalid primitive type " + PrimitiveName(t));
    }
  }

  // Reads the extra data that belongs to one type tag. String, Object, ObjectArray and StringArray
  // have none, so nothing is consumed for them.
  MemberType TypeInfoFor(BinaryType bt) {
    MemberType m;
    m.binary = bt;
    switch (bt) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        m.primitive = Primitive();
        break;
      case BinaryType::SystemClass:
        m.className = String();
        break;
      case BinaryType::Class:
        m.className = String();
        m.libraryId = I32();
        break;
      default:
        break;
    }
    return m;
  }

  // The tags run from 0 to 7 without gaps, so one upper bound makes the cast valid.
  BinaryType BinaryTypeTag() {
    size_t at = pos_;
    uint8_t b = U8();
    if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
      Fail(at, "invalid member type " + std::to_string(b));
    return static_cast<BinaryType>(b);
  }

  // Document::Add also refuses duplicates, but checking here puts the byte offset in the message.
  // Negative ids are accepted; only 0 is refused.
  int32_t ObjectId() {
    size_t at = pos_;
    int32_t id = I32();
    if (id == 0) Fail(at, "object id 0");
    if (doc_.Find(id)) Fail(at, "object id " + std::to_string(id) + " is used twice");
    return id;
  }

  // Library ids live in their own map, so a library and an object may share a number. Id 0 is
  // refused because ClassMeta uses it to mark system classes.
  void Library() {
    size_t at = pos_;
    int32_t id = I32();
    std::string name = String();
    if (id == 0 || doc_.libraries.count(id))
      Fail(at, "library id " + std::to_string(id) + " is invalid or used twice");
    doc_.libraries[id] = std::move(name);
  }

  void ReadTopLevel(uint8_t r, size_t at) {
    switch (static_cast<RecordType>(r)) {
      case RecordType::BinaryLibrary:
        Library();
        return;
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        Class(static_cast<RecordType>(r), 0);
        return;
      case RecordType::BinaryObjectString:
        StringObject();
        return;
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        Array(static_cast<RecordType>(r), at, 0);
        return;
      // Nulls, references and typed primitives end up here too: they are only values, and at the
      // top level there is no member or element to receive them.
      default:
        Fail(at, RecordName(r) + " where an object record was expected");
    }
  }

  // Leaves writeInline false; ReadSlot sets it when the string stands in a member or element
  // position.
  Object& StringObject() {
    auto o = std::make_unique<Object>();
    o->kind = Object::Kind::String;
    o->id = ObjectId();
    o->text = String();
    return doc_.Add(std::move(o));
  }

  // Handles all five class records: settles the metadata first, either shared from an earlier
  // object or read here, then reads one value per member name.
  Object& Class(RecordType r, int depth) {
    auto o = std::make_unique<Object>();
    o->kind = Object::Kind::Class;
    if (r == RecordType::ClassWithId) {
      o->id = ObjectId();
      size_t metaAt = pos_;
      // Names an earlier object of the same class, whose metadata is shared rather than copied.
      int32_t metadataId = I32();
      auto it = metas_.find(metadataId);
      if (it == metas_.end())
        Fail(metaAt, "class metadata of object " + std::to_string(metadataId) + " not seen before");
      o->meta = it->second;
      // Registered under this object's id as well, so a later ClassWithId may name any earlier
      // instance, not just the first.
      metas_[o->id] = o->meta;
    } else {
      auto meta = std::make_shared<ClassMeta>();
      o->id = ObjectId();
      meta->name = String();
      // Each name takes at least its one-byte length prefix, hence a minimum of 1 byte per member.
      int32_t count = Count("member count", 1);
      meta->memberNames.reserve(count);
      for (int32_t i = 0; i < count; ++i)
        meta->memberNames.push_back(String());
      meta->hasTypes =
          r == RecordType::SystemClassWithMembersAndTypes || r == RecordType::ClassWithMembersAndTypes;
      if (meta->hasTypes) {
        Need(count);
        // The stream lists all tags first and their extra data afterwards, so two loops are
        // needed. For Primitive, String, Class it holds three tag bytes, then a primitive tag,
        // then a class name and library id.
        std::vector<BinaryType> tags;
        tags.reserve(count);
        for (int32_t i = 0; i < count; ++i)
          tags.push_back(BinaryTypeTag());
        meta->memberTypes.reserve(count);
        for (BinaryType t : tags)
          meta->memberTypes.push_back(TypeInfoFor(t));
      }
      // The system class records carry no library id, so theirs stays 0. Reading one for them
      // would swallow four bytes of member data.
      if (r == RecordType::ClassWithMembers || r == RecordType::ClassWithMembersAndTypes) {
        size_t libAt = pos_;
        meta->libraryId = I32();
        if (!doc_.libraries.count(meta->libraryId))
          Fail(libAt, "class " + meta->name + " names library " + std::to_string(meta->libraryId) +
                          ", not declared before");
      }
      // Registered before the members are read, because a member may hold a nested instance of the
      // same class that refers back to this id.
      metas_[o->id] = meta;
      o->meta = std::move(meta);
    }
    // Added before its members so that a nested record reusing this id is caught. The reference
    // stays valid while nested reads add more objects.
    Object& obj = doc_.Add(std::move(o));
    const ClassMeta& meta = *obj.meta;
    size_t n = meta.memberNames.size();
    obj.members.reserve(n);
    while (obj.members.size() < n) {
      size_t i = obj.members.size();
      // A member typed as primitive is stored as bare bytes with no record tag. Without type
      // information each value arrives as a full record through ReadSlot.
      if (meta.hasTypes && meta.memberTypes[i].binary == BinaryType::Primitive) {
        obj.members.push_back(PrimitiveValue(meta.memberTypes[i].primitive));
        continue;
      }
      size_t slotAt = pos_;
      Slot s = ReadSlot(depth);
      if (s.nulls == 0) {
        obj.members.push_back(s.value);
        continue;
      }
      // One run may cover several members but not go past the last: with 5 members and 3 read, a
      // run of 3 fails.
      if (s.nulls > static_cast<int64_t>(n - i)) Fail(slotAt, "more nulls than members left in " + meta.name);
      for (int64_t k = 0; k < s.nulls; ++k) {
        size_t m = obj.members.size();
        // A primitive member must supply its own bytes, so a run of nulls may not pass over one.
        // The index is taken afresh because each push moves to the next member.
        if (meta.hasTypes && meta.memberTypes[m].binary == BinaryType::Primitive)
          Fail(slotAt, "a null for the primitive member " + meta.memberNames[m] + " of " + meta.name);
        obj.members.push_back(Value::Null());
      }
    }
    return obj;
  }

  // Reads the shape and element type, then the elements: primitives densely as bare bytes,
  // everything else sparsely through ReadSlot.
  Object& Array(RecordType r, size_t at, int depth) {
    auto o = std::make_unique<Object>();
    o->kind = Object::Kind::Array;
    o->id = ObjectId();
    if (r == RecordType::BinaryArray) {
      size_t typeAt = pos_;
      uint8_t arrayType = U8();
      if (arrayType > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
        Fail(typeAt, "invalid array type " + std::to_string(arrayType));
      o->arrayType = static_cast<BinaryArrayType>(arrayType);
      size_t rankAt = pos_;
      // Every dimension has a four-byte length, so the rank can be checked against the input
      // before its own limit of 32.
      int32_t rank = Count("array rank", 4);
      if (rank < 1 || rank > 32) Fail(rankAt, "array rank " + std::to_string(rank));
      bool offset = o->arrayType == BinaryArrayType::SingleOffset ||
                    o->arrayType == BinaryArrayType::JaggedOffset ||
                    o->arrayType == BinaryArrayType::RectangularOffset;
      int64_t total = 1;
      for (int32_t i = 0; i < rank; ++i) {
        size_t lenAt = pos_;
        int32_t len = I32();
        if (len < 0) Fail(lenAt, "negative array length");
        o->lengths.push_back(len);
        // The total is at most 2^31 - 1 before each step and so is the length, so the 64-bit
        // product cannot overflow. Lengths 3 and 4 give 12; any zero length makes the array empty.
        total *= len;
        if (total > std::numeric_limits<int32_t>::max()) Fail(lenAt, "array of more than 2^31 elements");
      }
      // Lower bounds follow all the lengths and exist only for the offset kinds; reading them for
      // the others would shift the rest of the stream.
      if (offset)
        for (int32_t i = 0; i < rank; ++i)
          o->lowerBounds.push_back(I32());
      o->element = TypeInfoFor(BinaryTypeTag());
      o->length = total;
    } else {
      // Not checked against the bytes left, since a short run of nulls can legitimately fill a
      // very long object array. Primitive arrays get that check below.
      int32_t len = I32();
      if (len < 0) Fail(pos_ - 4, "negative array length");
      o->lengths.push_back(len);
      o->length = len;
      if (r == RecordType::ArraySinglePrimitive) {
        o->element.binary = BinaryType::Primitive;
        o->element.primitive = Primitive();
      } else {
        o->element.binary = r == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
      }
    }
    Object& arr = doc_.Add(std::move(o));
    if (arr.element.binary == BinaryType::Primitive) {
      int size = PrimitiveSize(arr.element.primitive);
      // Done before the reserve below. Char and Decimal report size 0 and count as at least one
      // byte each; 1000 Int32 values need 4000 bytes.
      if (static_cast<uint64_t>(arr.length) * static_cast<uint64_t>(size > 0 ? size : 1) > Left())
        Fail(at, "array of " + std::to_string(arr.length) + " " + PrimitiveName(arr.element.primitive) +
                     " values does not fit in the " + std::to_string(Left()) + " bytes left");
      arr.dense = true;
      arr.items.reserve(static_cast<size_t>(arr.length));
      for (int64_t i = 0; i < arr.length; ++i)
        arr.items.push_back(PrimitiveValue(arr.element.primitive));
      return arr;
    }
    // Must be false before anyone calls At, which otherwise would use the flat index directly on
    // the compacted items.
    arr.dense = false;
    // For length 10, a reference, a run of 8 nulls and a string move i through 1, 9 and 10,
    // storing items at indexes 0 and 9. A single ObjectNull comes back as a null value: SetSparse
    // drops it, but i still advances.
    for (int64_t i = 0; i < arr.length;) {
      size_t slotAt = pos_;
      Slot s = ReadSlot(depth);
      if (s.nulls == 0) {
        arr.SetSparse(i, s.value);
        ++i;
        continue;
      }
      if (s.nulls > arr.length - i) Fail(slotAt, "more nulls than elements left in the array");
      i += s.nulls;
    }
    return arr;
  }

  // A record in a member or element position.
  Slot ReadSlot(int depth) {
    // Repeats only after a library declaration; every other record returns a slot or fails.
    for (;;) {
      size_t at = pos_;
      uint8_t r = U8();
      switch (static_cast<RecordType>(r)) {
        case RecordType::BinaryLibrary:
          Library();
          continue;  // declares a library, then the value follows
        case RecordType::ObjectNull:
          // The default slot has nulls at 0, so callers treat it as one ordinary value that
          // happens to be null.
          return {};
        case RecordType::ObjectNullMultiple256: {
          uint8_t n = U8();
          // A run of 0 would look like a single value to the callers and fill a position the
          // stream did not describe.
          if (n == 0) Fail(at, "a run of 0 nulls");
          return {Value::Null(), n};
        }
        case RecordType::ObjectNullMultiple: {
          int32_t n = I32();
          if (n <= 0) Fail(at, "a run of " + std::to_string(n) + " nulls");
          return {Value::Null(), n};
        }
        case RecordType::MemberReference: {
          int32_t id = I32();
          // The target may not have been read yet, so only the id and offset are noted for the
          // check at the end of Run.
          references_.push_back({id, at});
          return {Value::Reference(id)};
        }
        case RecordType::MemberPrimitiveTyped:
          return {PrimitiveValue(Primitive())};
        case RecordType::BinaryObjectString: {
          Object& s = StringObject();
          // Records that the string stood here and not at the top level, so it can be written back
          // the same way.
          s.writeInline = true;
          return {Value::Reference(s.id)};
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
          // Limits the recursion between ReadSlot, Class and Array, which would otherwise let the
          // input exhaust the stack. Top-level records have depth 0, so with the default of 64 the
          // 65th inline level fails.
          if (depth + 1 > limits_.maxDepth)
            Fail(at, "records nested deeper than " + std::to_string(limits_.maxDepth));
          Object& c = Class(static_cast<RecordType>(r), depth + 1);
          c.writeInline = true;
          return {Value::Reference(c.id)};
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
          if (depth + 1 > limits_.maxDepth)
            Fail(at, "records nested deeper than " + std::to_string(limits_.maxDepth));
          Object& a = Array(static_cast<RecordType>(r), at, depth + 1);
          a.writeInline = true;
          return {Value::Reference(a.id)};
        }
        default:
          Fail(at, RecordName(r) + " where a member value was expected");
      }
    }
  }

  std::string_view data_;
  ReadLimits limits_;
  // Offset of the next unread byte, also used as the position in error messages.
  size_t pos_ = 0;
  Document doc_;
  // Class metadata by the id of each class object read so far, nested ones included.
  std::unordered_map<int32_t, std::shared_ptr<const ClassMeta>> metas_;
  // Each reference seen, as the target id and the offset of its record.
  std::vector<std::pair<int32_t, size_t>> references_;
};

}  // namespace

// The reader lives only for this call, so its view of the bytes does not outlast the argument.
Document Read(std::string_view bytes, const ReadLimits& limits) {
  return Reader(bytes, limits).Run();
}

}  // namespace Platform::Nrbf
