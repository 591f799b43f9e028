// The MS-NRBF codec beyond the fixtures: every record shape the reader knows round-trips
// through the writer, the record mapper's rules, and hostile input (truncation, corruption,
// huge counts, deep nesting, cycles, unknown records) that must give an error, never a crash,
// a hang or an unbounded allocation.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/data/DataError.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfRecords.h"
#include "platform/nrbf/NrbfWriter.h"
#include "tests/platform/LegacyRecords.h"

using namespace Platform::Nrbf;

namespace {

// Does not check that the file opened: a missing one gives an empty string, which the reader
// refuses, so the test using it fails there.
std::string NrbfFixture(const std::string& name) {
  std::ifstream in(std::string(CORVANS_TEST_FIXTURES) + "/nrbf/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Little-endian bytes for hand-made streams.
struct Bytes {
  std::string s;
  // The writers return the object itself, so a stream reads as one chain in the order of its
  // bytes.
  Bytes& U8(uint8_t v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  // Lowest byte first: 2 becomes 02 00 00 00 and -1 becomes FF FF FF FF. The value is made
  // unsigned before the shift, so the sign bit is not dragged along.
  Bytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i)
      U8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The format stores a length in groups of 7 bits, with the top bit meaning that more follows.
  // One byte is therefore enough only for texts up to 127 bytes, which all callers keep to.
  Bytes& Str(const std::string& t) {
    U8(static_cast<uint8_t>(t.size()));
    s += t;
    return *this;
  }
  // The record every stream starts with: type 0, the root's id, a header id of -1 and version 1.0.
  // Tests that need another version write these fields by hand.
  Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
};

// Members given without types leave hasTypes false; a class with no members at all counts as
// typed, since no type is missing.
std::shared_ptr<ClassMeta> Meta(std::string name, int32_t library, std::vector<std::string> members,
                                std::vector<MemberType> types) {
  auto m = std::make_shared<ClassMeta>();
  m->name = std::move(name);
  m->libraryId = library;
  m->memberNames = std::move(members);
  m->memberTypes = std::move(types);
  m->hasTypes = !m->memberTypes.empty() || m->memberNames.empty();
  return m;
}

MemberType Prim(PrimitiveType p) {
  return {BinaryType::Primitive, p, "", 0};
}
MemberType OfType(BinaryType b) {
  return {b, PrimitiveType::None, "", 0};
}

// The values must stand in the order of the member names in meta. The returned reference is to the
// object the document now owns, so callers can go on changing it.
Object& AddClass(Document& d, int32_t id, std::shared_ptr<const ClassMeta> meta, std::vector<Value> members) {
  auto o = std::make_unique<Object>();
  o->id = id;
  o->meta = std::move(meta);
  o->members = std::move(members);
  return d.Add(std::move(o));
}

Object& AddString(Document& d, int32_t id, std::string text, bool inlined = true) {
  auto o = std::make_unique<Object>();
  o->kind = Object::Kind::String;
  o->id = id;
  o->text = std::move(text);
  o->writeInline = inlined;
  return d.Add(std::move(o));
}

// Makes a plain one-dimensional array. For other shapes the caller then sets arrayType, lengths or
// lowerBounds. A dense array expects its values in items, one for each element; otherwise only the
// slots that are not null are set, through SetSparse.
Object& AddArray(Document& d, int32_t id, MemberType element, int64_t length, bool dense) {
  auto o = std::make_unique<Object>();
  o->kind = Object::Kind::Array;
  o->id = id;
  o->element = std::move(element);
  o->lengths = {static_cast<int32_t>(length)};
  o->length = length;
  o->dense = dense;
  return d.Add(std::move(o));
}

// With equal sizes and unique ids, finding each object of a in b is enough to show that both hold
// the same set. How an object was placed in the stream (writeInline) is not compared here.
void ExpectSameDocument(const Document& a, const Document& b) {
  EXPECT_EQ(a.rootId, b.rootId);
  EXPECT_EQ(a.libraries, b.libraries);
  EXPECT_EQ(a.decimals, b.decimals);
  ASSERT_EQ(a.Size(), b.Size());
  for (const auto& oa : a.Objects()) {
    const Object* ob = b.Find(oa->id);
    ASSERT_NE(ob, nullptr) << "object " << oa->id;
    EXPECT_EQ(oa->kind, ob->kind) << oa->id;
    if (oa->kind == Object::Kind::Class) {
      EXPECT_EQ(*oa->meta, *ob->meta) << oa->id;
      EXPECT_EQ(oa->members, ob->members) << oa->id;
    } else if (oa->kind == Object::Kind::String) {
      EXPECT_EQ(oa->text, ob->text);
    } else {
      EXPECT_EQ(oa->element, ob->element) << oa->id;
      EXPECT_EQ(oa->arrayType, ob->arrayType);
      EXPECT_EQ(oa->lengths, ob->lengths);
      EXPECT_EQ(oa->lowerBounds, ob->lowerBounds);
      ASSERT_EQ(oa->length, ob->length);
      // The cap keeps arrays with a huge claimed length from stalling the loop; the largest array
      // compared here has 400 elements.
      for (int64_t i = 0; i < oa->length && i < 1000; ++i)
        EXPECT_EQ(oa->At(i), ob->At(i)) << oa->id << "[" << i << "]";
    }
  }
}

// A record type that can contain itself, for cycles and shared subtrees.
struct Node {
  int32_t Value = 0;
  std::vector<Node> Children;
  // The name given here is the class name the stream must carry, and hand-made streams below spell
  // it the same way. Children is the second field, which the cycle test relies on when it takes
  // members[1].
  static void Describe(Engine::TypeBuilder<Node>& t) {
    t.Name("Corvans.Test.Node").Field("Value", &Node::Value).Field("Children", &Node::Children);
  }
};

// Runs both steps, parsing and mapping, on a fresh record. Only the two expected error types count
// as a refusal; any other exception escapes and fails the test.
bool Refused(const std::string& bytes) {
  try {
    Legacy::DataGameState2 g;
    ReadRecord(bytes, Engine::TypeOf<Legacy::DataGameState2>(), &g);
    return false;
  } catch (const NrbfError&) {
    return true;
  } catch (const Engine::DataError&) {
    return true;
  }
}

}  // namespace

// Builds one root object with a member for each shape, then writes, reads, compares and writes
// again. The lists of names, types and values are filled separately and must stay in step: 17
// primitives followed by 13 other members.
TEST(Nrbf, EveryRecordShapeRoundTripsThroughTheWriter) {
  Document d;
  d.rootId = 1;
  d.libraries[2] = kGameLibrary;
  d.libraries[3] = "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  d.decimals = {"3.14159"};
  // Char appears three times because its size in the stream varies with the character: 0xE9 takes
  // 2 bytes in UTF-8, 0x20AC takes 3 and 0x1F600 takes 4.
  std::vector<PrimitiveType> prims = {
      PrimitiveType::Boolean,  PrimitiveType::Byte,     PrimitiveType::Char,   PrimitiveType::Char,
      PrimitiveType::Char,     PrimitiveType::Decimal,  PrimitiveType::Double, PrimitiveType::Int16,
      PrimitiveType::Int32,    PrimitiveType::Int64,    PrimitiveType::SByte,  PrimitiveType::Single,
      PrimitiveType::TimeSpan, PrimitiveType::DateTime, PrimitiveType::UInt16, PrimitiveType::UInt32,
      PrimitiveType::UInt64};
  std::vector<Value> values = {Value::Bool(true),
                               Value::Integral(PrimitiveType::Byte, 200),
                               Value::Integral(PrimitiveType::Char, 0xE9),
                               Value::Integral(PrimitiveType::Char, 0x20AC),
                               Value::Integral(PrimitiveType::Char, 0x1F600),
                               Value::Raw64(PrimitiveType::Decimal, 0),
                               Value::Real(PrimitiveType::Double, -1.5e300),
                               Value::Integral(PrimitiveType::Int16, -32768),
                               Value::Int32(-7),
                               Value::Int64(INT64_MIN),
                               Value::Integral(PrimitiveType::SByte, -128),
                               Value::Real(PrimitiveType::Single, 0.25),
                               Value::Raw64(PrimitiveType::TimeSpan, 36'000'000'000ull),
                               Value::Raw64(PrimitiveType::DateTime, 0x88D8DF2075217680ull),
                               Value::Integral(PrimitiveType::UInt16, 65535),
                               Value::Integral(PrimitiveType::UInt32, 4'000'000'000),
                               Value::Raw64(PrimitiveType::UInt64, UINT64_MAX)};
  std::vector<std::string> names;
  std::vector<MemberType> types;
  for (size_t i = 0; i < prims.size(); ++i) {
    names.push_back("p" + std::to_string(i));
    types.push_back(Prim(prims[i]));
  }
  // Members of every other type, including inline and shared objects and nulls.
  const char* more[] = {"text",
                        "sameText",
                        "nothing",
                        "boxed",
                        "doubles",
                        "strings",
                        "objects",
                        "grid",
                        "jagged",
                        "offset",
                        "child",
                        "sys",
                        "<Auto>k__BackingField"};
  for (const char* n : more)
    names.push_back(n);
  types.push_back(OfType(BinaryType::String));
  types.push_back(OfType(BinaryType::String));
  types.push_back(OfType(BinaryType::Object));
  types.push_back(OfType(BinaryType::Object));
  types.push_back({BinaryType::PrimitiveArray, PrimitiveType::Double, "", 0});
  types.push_back(OfType(BinaryType::StringArray));
  types.push_back(OfType(BinaryType::ObjectArray));
  types.push_back({BinaryType::Class, PrimitiveType::None, "System.Int32[,]", 2});
  types.push_back(OfType(BinaryType::ObjectArray));
  types.push_back(OfType(BinaryType::ObjectArray));
  types.push_back({BinaryType::Class, PrimitiveType::None, "Other.Child", 3});
  types.push_back({BinaryType::SystemClass, PrimitiveType::None, "System.Version", 0});
  types.push_back(Prim(PrimitiveType::Int32));
  values.push_back(Value::Reference(10));
  values.push_back(Value::Reference(10));  // the same string twice: written once, then referenced
  values.push_back(Value::Null());
  values.push_back(Value::Int64(99));  // a boxed primitive in an Object member
  // Ids 11 to 18 belong to the members from doubles to sys in that order, so the objects added
  // below must keep these ids.
  for (int32_t id = 11; id <= 18; ++id)
    values.push_back(Value::Reference(id));
  values.push_back(Value::Int32(5));
  AddClass(d, 1, Meta("Corvans.Test.Everything", 2, names, types), values);
  AddString(d, 10, "h\xC3\xA9llo, \xE2\x82\xAC");
  Object& doubles = AddArray(d, 11, Prim(PrimitiveType::Double), 3, true);
  doubles.items = {Value::Real(PrimitiveType::Double, 1), Value::Real(PrimitiveType::Double, 2),
                   Value::Real(PrimitiveType::Double, 3)};
  // Slots 0 and 3 are set, which leaves two runs of two nulls, at 1-2 and 4-5.
  Object& strings = AddArray(d, 12, OfType(BinaryType::String), 6, false);
  strings.SetSparse(0, Value::Reference(10));
  strings.SetSparse(3, Value::Reference(20));
  AddString(d, 20, "");
  // Leaves single nulls at 0 and 2 and a run of 395 from 4 to 398. That run is longer than 255, so
  // its count does not fit the short null record with a one-byte count and needs the one with four
  // bytes.
  Object& objects = AddArray(d, 13, OfType(BinaryType::Object), 400, false);
  objects.SetSparse(1, Value::Int32(1));
  objects.SetSparse(3, Value::Reference(21));
  // A cycle is legal in the tree, where it is only an id; it is the mapping into a record that
  // refuses one.
  objects.SetSparse(399, Value::Reference(1));  // a reference back to the root
  AddClass(d, 21, Meta("Corvans.Test.Empty", 2, {}, {}), {}).writeInline = true;
  // Two rows of three, stored row by row as 0, 1, 4, 9, 16, 25. The length of 6 has to be the
  // product of the lengths set below.
  Object& grid = AddArray(d, 14, Prim(PrimitiveType::Int32), 6, true);
  grid.arrayType = BinaryArrayType::Rectangular;
  grid.lengths = {2, 3};
  for (int i = 0; i < 6; ++i)
    grid.items.push_back(Value::Int32(i * i));
  Object& jagged = AddArray(d, 15, {BinaryType::PrimitiveArray, PrimitiveType::Int32, "", 0}, 2, false);
  jagged.arrayType = BinaryArrayType::Jagged;
  jagged.SetSparse(0, Value::Reference(22));
  Object& inner = AddArray(d, 22, Prim(PrimitiveType::Int32), 1, true);
  inner.items = {Value::Int32(42)};
  Object& offset = AddArray(d, 16, Prim(PrimitiveType::Int16), 2, true);
  offset.arrayType = BinaryArrayType::SingleOffset;
  // The two elements have the indexes 5 and 6 in .NET, while items still counts from 0.
  offset.lowerBounds = {5};
  offset.items = {Value::Integral(PrimitiveType::Int16, 1), Value::Integral(PrimitiveType::Int16, 2)};
  auto childMeta = Meta("Other.Child", 3, {"a", "b"}, {});
  childMeta->hasTypes = false;  // ClassWithMembers: every value is a record
  AddClass(d, 17, childMeta, {Value::Int32(3), Value::Reference(23)});
  AddString(d, 23, "untyped");
  auto sysMeta = Meta("System.Version", 0, {"_Major"}, {});
  sysMeta->hasTypes = false;  // SystemClassWithMembers
  AddClass(d, 18, sysMeta, {Value::Int32(4)});

  std::string bytes = Write(d);
  Document back = Read(bytes);
  ExpectSameDocument(d, back);
  // Also catches what ExpectSameDocument leaves out, such as which objects stood inline.
  EXPECT_EQ(Write(back), bytes) << "writing what was read gives the same bytes";
  EXPECT_EQ(back.Find(1)->meta->FindMember("Auto"), static_cast<int>(names.size()) - 1)
      << "auto-property backing fields match their plain name";
}

TEST(Nrbf, MapperAcceptsUntypedClassesBackingFieldsAndWidening) {
  Document d;
  d.rootId = 1;
  d.libraries[2] = kGameLibrary;
  // Three ways a stream may spell a field: as the backing field of an auto-property, with the
  // declaring class and a plus sign in front, and plainly. Extra matches no field of the record
  // and is passed over.
  auto meta = Meta(
      "Corvans.Data.RemoteConfigs", 2,
      {"<ABSegment>k__BackingField", "RemoteConfigs+BalanceVariant", "Extra", "TutorialStartFirstBonusLevel"},
      {});
  meta->hasTypes = false;
  AddClass(d, 1, meta, {Value::Reference(3), Value::Reference(4), Value::Int32(1), Value::Bool(true)});
  // The byte FF can never occur in UTF-8; it comes out as EF BF BD, the replacement character
  // U+FFFD.
  AddString(d, 3, "seg\xFF");  // invalid UTF-8 is mended
  AddString(d, 4, "b");
  Legacy::RemoteConfigs rc;
  rc.LevelsVariant = "kept";
  MapRecord(Read(Write(d)), Engine::TypeOf<Legacy::RemoteConfigs>(), &rc);
  EXPECT_EQ(rc.ABSegment, "seg\xEF\xBF\xBD");
  EXPECT_EQ(rc.BalanceVariant, "b");
  EXPECT_EQ(rc.LevelsVariant, "kept") << "a member the stream lacks keeps its default";
  EXPECT_TRUE(rc.TutorialStartFirstBonusLevel);

  Document n;
  n.rootId = 1;
  n.libraries[2] = kGameLibrary;
  AddClass(n, 1,
           Meta("Corvans.Data.DataEnemyBase", 2, {"Index", "Completed"},
                {Prim(PrimitiveType::Int16), Prim(PrimitiveType::Boolean)}),
           {Value::Integral(PrimitiveType::Int16, -3), Value::Bool(true)});
  Legacy::DataEnemyBase base;
  MapRecord(n, Engine::TypeOf<Legacy::DataEnemyBase>(), &base);
  EXPECT_EQ(base.Index, -3) << "a narrower integer widens";
  // The document is changed in place and mapped without being written, so the mapper judges the
  // value it finds.
  n.Find(1)->members[1] = Value::Int32(1);
  EXPECT_THROW(MapRecord(n, Engine::TypeOf<Legacy::DataEnemyBase>(), &base), NrbfError)
      << "no integer for a bool";
  // Puts the bool right again, so that the next error can come only from Index: 2^40 is more than
  // the field can hold.
  n.Find(1)->members[1] = Value::Bool(false);
  n.Find(1)->members[0] = Value::Int64(int64_t{1} << 40);
  EXPECT_THROW(MapRecord(n, Engine::TypeOf<Legacy::DataEnemyBase>(), &base), NrbfError) << "out of range";
}

TEST(Nrbf, AnAbilityListOfPlainIntegersReadsAsEmpty) {
  Document d = Read(NrbfFixture("gs1_basic.bin"));
  Object* root = d.Find(d.rootId);
  // Stands in for a list of ability levels: the same three list members, but with plain integers
  // where the record's field expects objects.
  auto listMeta = Meta(
      "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]",
      0, {"_items", "_size", "_version"},
      {{BinaryType::PrimitiveArray, PrimitiveType::Int32, "", 0},
       Prim(PrimitiveType::Int32),
       Prim(PrimitiveType::Int32)});
  // The new ids lie well above those of the fixture, since an id may occur only once in a
  // document. The list uses 2 of its 4 slots.
  AddClass(d, 9000, listMeta, {Value::Reference(9001), Value::Int32(2), Value::Int32(2)});
  Object& items = AddArray(d, 9001, Prim(PrimitiveType::Int32), 4, true);
  items.items = {Value::Int32(3), Value::Int32(5), Value::Int32(0), Value::Int32(0)};
  root->members[root->meta->FindMember("AbilityIndexes")] = Value::Reference(9000);
  Legacy::DataGameState g;
  // Writing and reading again first shows that the edited tree is still a valid stream. The fields
  // checked next to the empty list show that the rest of the record is read as usual.
  MapRecord(Read(Write(d)), Engine::TypeOf<Legacy::DataGameState>(), &g);
  EXPECT_TRUE(g.AbilityIndexes.empty());
  EXPECT_EQ(g.LastAbilityIndexes.size(), 1u);
  EXPECT_EQ(g.Money, 54321);
}

TEST(Nrbf, SharedObjectsMapIntoEachFieldAndNullRecordsKeepDefaults) {
  Document d = Read(NrbfFixture("gs2_basic.bin"));
  Object* root = d.Find(d.rootId);
  // Both members now hold the same reference, so the one object has to be copied into each field.
  root->members[root->meta->FindMember("LastLevelState")] =
      root->members[root->meta->FindMember("CurrentLevelState")];
  root->members[root->meta->FindMember("SkinsState")] = Value::Null();
  Legacy::DataGameState2 g;
  // A value the fixture does not supply any more: it survives only if a null leaves the field as
  // it was, instead of resetting it.
  g.SkinsState.CurrentSkinId = 77;
  MapRecord(d, Engine::TypeOf<Legacy::DataGameState2>(), &g);
  EXPECT_EQ(g.LastLevelState.LevelIndex, 4);
  EXPECT_EQ(g.LastLevelState.CorvanStates[0].SoldierId, 101);
  EXPECT_EQ(g.SkinsState.CurrentSkinId, 77);
  EXPECT_TRUE(g.SkinsState.SkinStates.empty());
}

TEST(Nrbf, ARecordOfAnotherTypeIsRefused) {
  Legacy::AppInfo info;
  try {
    ReadRecord(NrbfFixture("remote_config.bin"), Engine::TypeOf<Legacy::AppInfo>(), &info);
    // Reached only when nothing was thrown; the catch then checks that the message names both
    // types, the one found and the one wanted.
    FAIL();
  } catch (const NrbfError& e) {
    EXPECT_NE(std::string(e.what()).find("holds a Corvans.Data.RemoteConfigs, not a Corvans.Helpers.AppInfo"),
              std::string::npos);
  }
  // A nested object of the wrong class, too.
  Document d = Read(NrbfFixture("gs2_basic.bin"));
  Object* root = d.Find(d.rootId);
  // The reference stays valid but leads to an object of the missions class, so only the check of
  // the nested class name can refuse it.
  root->members[root->meta->FindMember("SkinsState")] =
      root->members[root->meta->FindMember("MissionsState")];
  Legacy::DataGameState2 g;
  EXPECT_THROW(MapRecord(d, Engine::TypeOf<Legacy::DataGameState2>(), &g), NrbfError);
}

TEST(Nrbf, ReferenceCyclesAreRefused) {
  Node n;
  n.Children.push_back(Node{1, {}});
  Document d = BuildDocument(Engine::TypeOf<Node>(), &n);
  // Make the child's list hold the root itself.
  const Object* child = nullptr;
  // The child is the only other object of the Node class, since the list and its array have their
  // own kinds or names.
  for (const auto& o : d.Objects())
    if (o->kind == Object::Kind::Class && o->id != d.rootId && o->meta->name == "Corvans.Test.Node")
      child = o.get();
  ASSERT_NE(child, nullptr);
  const Object* list = d.Find(child->members[1].ref);
  Object* items = d.Find(list->members[0].ref);
  ASSERT_NE(items, nullptr);
  // The child's list was empty and so has an array of no elements. The array gets 4 slots, with
  // length and lengths changed together, and below, the list's second member (_size) becomes 1, or
  // the mapper would never look at slot 0.
  items->length = 4;
  items->lengths = {4};
  items->SetSparse(0, Value::Reference(d.rootId));
  const_cast<Object*>(list)->members[1] = Value::Int32(1);
  std::string bytes = Write(d);
  Node out;
  try {
    ReadRecord(bytes, Engine::TypeOf<Node>(), &out);
    FAIL();
  } catch (const NrbfError& e) {
    EXPECT_NE(std::string(e.what()).find("reference cycle"), std::string::npos) << e.what();
  }
}

TEST(Nrbf, SharedSubtreesCannotMultiplyTheWork) {
  // Three levels of 300 references to one shared child each: 27 million values from a few
  // kilobytes. The mapper's budget stops it at once.
  Document d;
  d.rootId = 1;
  d.libraries[2] = kGameLibrary;
  auto nodeMeta =
      Meta("Corvans.Test.Node", 2, {"Value", "Children"},
           {Prim(PrimitiveType::Int32), {BinaryType::SystemClass, PrimitiveType::None, "List", 0}});
  auto listMeta =
      Meta("List", 0, {"_items", "_size", "_version"},
           {OfType(BinaryType::ObjectArray), Prim(PrimitiveType::Int32), Prim(PrimitiveType::Int32)});
  int32_t id = 1;
  // Each level takes three ids, for node, list and array: 1-3, 4-6 and 7-9, and then 10 for the
  // last node, which has no children. As id has already moved on, the references set below point
  // at the next level's node.
  for (int level = 0; level < 4; ++level) {
    int32_t node = id, list = id + 1, items = id + 2;
    id += 3;
    AddClass(d, node, nodeMeta, {Value::Int32(level), level < 3 ? Value::Reference(list) : Value::Null()});
    if (level == 3) break;
    AddClass(d, list, listMeta, {Value::Reference(items), Value::Int32(300), Value::Int32(0)});
    Object& arr = AddArray(d, items, OfType(BinaryType::Object), 300, false);
    for (int i = 0; i < 300; ++i)
      arr.SetSparse(i, Value::Reference(id));
  }
  std::string bytes = Write(d);
  // A reference takes 5 bytes, so the 3 x 300 references make up 4500 of them.
  EXPECT_LT(bytes.size(), 8000u);
  auto start = std::chrono::steady_clock::now();
  Node out;
  try {
    // Reading is cheap, as each object is stored once; the cost would arise in mapping, where each
    // reference is copied out: 300 x 300 x 300.
    ReadRecord(bytes, Engine::TypeOf<Node>(), &out);
    FAIL();
  } catch (const NrbfError& e) {
    EXPECT_NE(std::string(e.what()).find("expands to more values"), std::string::npos) << e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(Nrbf, HugeCountsAreBoundedByTheInput) {
  // A primitive array claiming two billion elements.
  Bytes a;
  // Only a single element follows the claimed length, so the reader has to measure the claim
  // against the bytes that are left before it reserves memory.
  a.Header().U8(15).I32(1).I32(INT32_MAX).U8(8).I32(1).U8(11);
  EXPECT_THROW(Read(a.s), NrbfError);
  // A class claiming two billion members.
  Bytes c;
  c.Header().U8(4).I32(1).Str("X").I32(INT32_MAX).U8(11);
  EXPECT_THROW(Read(c.s), NrbfError);
  // A string longer than the file.
  Bytes s;
  // The four length bytes carry 7 bits each, all set: 2^28 - 1 = 268,435,455 characters claimed,
  // with one present.
  s.Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).U8('x').U8(11);
  EXPECT_THROW(Read(s.s), NrbfError);
  // An object array of two billion nulls is stored in no space at all, and a list claiming
  // to hold them is refused when mapped.
  Bytes n;
  n.Header();
  // The library record comes first, because the class after it refers to library 2.
  n.U8(12).I32(2).Str("Assembly-CSharp");
  n.U8(5)
      .I32(1)
      .Str("Corvans.Test.Node")
      .I32(2)
      .Str("Value")
      .Str("Children")
      .U8(0)
      .U8(3)
      .U8(8)
      .Str("List")
      .I32(2);
  n.I32(0).U8(9).I32(3);
  n.U8(4).I32(3).Str("List").I32(3).Str("_items").Str("_size").Str("_version").U8(5).U8(0).U8(0).U8(8).U8(8);
  n.U8(9).I32(4).I32(INT32_MAX).I32(0);
  // The array's elements are given by one null record whose count equals the length, so the stream
  // is complete and reads without error.
  n.U8(16).I32(4).I32(INT32_MAX).U8(14).I32(INT32_MAX);
  n.U8(11);
  Document doc = Read(n.s);
  EXPECT_EQ(doc.Find(4)->length, INT32_MAX);
  // The length is kept as claimed while nothing is stored for the nulls, so the refusal must wait
  // until the mapper would build the list.
  EXPECT_TRUE(doc.Find(4)->items.empty());
  Node out;
  try {
    MapRecord(doc, Engine::TypeOf<Node>(), &out);
    FAIL();
  } catch (const NrbfError& e) {
    EXPECT_NE(std::string(e.what()).find("larger than the stream could hold"), std::string::npos) << e.what();
  }
}

TEST(Nrbf, DeepNestingUnknownRecordsAndDanglingReferencesAreRefused) {
  Bytes deep;
  deep.Header();
  // Each class has one Object member whose value is the next class, written in place, so the
  // reader goes 200 levels down before the null that closes the innermost one.
  for (int i = 0; i < 200; ++i)
    deep.U8(4).I32(i + 1).Str("N").I32(1).Str("m").U8(2);
  deep.U8(10).U8(11);
  EXPECT_THROW(Read(deep.s), NrbfError);
  // Shows that the depth alone was at fault: the same bytes are read once the limit is above 200.
  ReadLimits generous;
  generous.maxDepth = 500;
  EXPECT_EQ(Read(deep.s, generous).Size(), 200u) << "within the limit the same stream reads";

  // One fault for each stream from here on: a method call record, an unknown record type, a
  // reference to an id that no record has, an id used twice, a root id without an object, and a
  // major version of 2. The last two inputs have no header at all.
  Bytes method;
  method.Header().U8(21).I32(0).U8(11);
  EXPECT_THROW(Read(method.s), NrbfError);
  Bytes unknown;
  unknown.Header().U8(0x63);
  EXPECT_THROW(Read(unknown.s), NrbfError);
  Bytes dangling;
  dangling.Header().U8(4).I32(1).Str("N").I32(1).Str("m").U8(2).U8(9).I32(77).U8(11);
  EXPECT_THROW(Read(dangling.s), NrbfError);
  Bytes twice;
  twice.Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11);
  EXPECT_THROW(Read(twice.s), NrbfError);
  Bytes noRoot;
  noRoot.Header(5).U8(6).I32(1).Str("a").U8(11);
  EXPECT_THROW(Read(noRoot.s), NrbfError);
  Bytes badVersion;
  badVersion.U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11);
  EXPECT_THROW(Read(badVersion.s), NrbfError);
  EXPECT_THROW(Read(""), NrbfError);
  EXPECT_THROW(Read("{\"Money\": 5}"), NrbfError);
}

TEST(Nrbf, EveryTruncationAndEveryCorruptedByteGivesAnErrorOrARecord) {
  std::string original = NrbfFixture("gs2_basic.bin");
  // Even the prefix that lacks only the final byte must be refused, since a stream without its end
  // record is incomplete.
  for (size_t n = 0; n < original.size(); ++n)
    EXPECT_TRUE(Refused(original.substr(0, n))) << "prefix of " << n;
  size_t accepted = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    // Inverts the whole byte, then only its lowest bit, then only its highest: small changes often
    // stay valid, while large ones break counts, ids and record types.
    for (uint8_t flip : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
      std::string bytes = original;
      bytes[i] = static_cast<char>(bytes[i] ^ flip);
      accepted += !Refused(bytes);  // either is fine; crashing or hanging is not
    }
  }
  // Also guards the test itself: if the fixture were missing or everything were refused, the loops
  // above would pass without proving anything.
  EXPECT_GT(accepted, 0u) << "changed values inside strings and numbers still read";
}

TEST(Nrbf, RecordsRoundTripThroughOurWriterAndReader) {
  Legacy::DataGameState2 g;
  g.Money = INT64_MAX;
  g.CurrentBonusLevel = {Corvans::Data::BonusLevelStatus::COMPLETED,
                         Corvans::Data::BonusLevelStatus::NOT_COMPLETED};
  g.AppClosedDateTime = Platform::DateTime::FromCivil(2024, 2, 29, 23, 59, 58, Platform::DateTimeKind::Utc);
  // Adds 0.1234567 seconds, so a loss of precision below one second would show.
  g.AppClosedDateTime.ticks += 1234567;
  g.CurrentLevelState.EnemyBases.resize(9);
  g.CurrentLevelState.EnemyBases[8].Completed = true;
  g.MissionsState.States.resize(1);
  g.MissionsState.States[0].Config.Title = "Töte 50 Feinde";
  g.SkinsState.SkinStates.resize(300);
  std::string bytes = WriteRecord(Engine::TypeOf<Legacy::DataGameState2>(), &g);
  Legacy::DataGameState2 back;
  ReadRecord(bytes, Engine::TypeOf<Legacy::DataGameState2>(), &back);
  EXPECT_EQ(back.Money, INT64_MAX);
  EXPECT_EQ(back.CurrentBonusLevel, g.CurrentBonusLevel);
  EXPECT_EQ(back.AppClosedDateTime, g.AppClosedDateTime);
  EXPECT_EQ(back.CurrentLevelState.EnemyBases.size(), 9u);
  EXPECT_TRUE(back.CurrentLevelState.EnemyBases[8].Completed);
  EXPECT_EQ(back.MissionsState.States[0].Config.Title, "Töte 50 Feinde");
  EXPECT_EQ(back.SkinsState.SkinStates.size(), 300u);
  Document doc = Read(bytes);
  const Object* list = doc.Find(doc.Root()->members[doc.Root()->meta->FindMember("CurrentBonusLevel")].ref);
  // Two elements take an array of 4. The capacity starts at 4 and doubles as needed, so 5 elements
  // give 8 and 300 give 512.
  EXPECT_EQ(doc.Find(list->members[0].ref)->length, 4) << "_items sized to the capacity .NET would have";
  EXPECT_EQ(ListCapacity(0), 0);
  EXPECT_EQ(ListCapacity(1), 4);
  EXPECT_EQ(ListCapacity(5), 8);
  EXPECT_EQ(ListCapacity(300), 512);
}

TEST(NrbfDateTime, RawBitsAndRoundTripText) {
  Platform::DateTime dt;
  // The top two bits hold the kind and the other 62 the ticks. 0x88 starts with the bits 10, kind
  // 2, and 0xC8 below starts with 11, kind 3, with the same ticks.
  ASSERT_TRUE(Platform::DateTime::FromRaw(0x88D8DF2075217680ull, dt));
  EXPECT_EQ(dt.kind, Platform::DateTimeKind::Local);
  EXPECT_EQ(dt.ticks, 637504677770000000);
  EXPECT_EQ(dt.ToRaw(), 0x88D8DF2075217680ull);
  ASSERT_TRUE(Platform::DateTime::FromRaw(0xC8D8DF2075217680ull, dt));
  EXPECT_EQ(dt.kind, Platform::DateTimeKind::Local) << "kind 3 (an ambiguous local hour) is local";
  EXPECT_FALSE(Platform::DateTime::FromRaw(0x3FFFFFFFFFFFFFFFull, dt)) << "ticks past year 9999";

  Platform::DateTime utc = Platform::DateTime::FromCivil(2021, 3, 4, 15, 16, 17, Platform::DateTimeKind::Utc);
  // Five ticks are 0.0000005 seconds, which needs all seven decimals of the text.
  utc.ticks += 5;
  EXPECT_EQ(utc.ToRoundTripString(), "2021-03-04T15:16:17.0000005Z");
  Platform::DateTime parsed;
  ASSERT_TRUE(Platform::DateTime::TryParseRoundTrip("2021-03-04T15:16:17.0000005Z", parsed));
  EXPECT_EQ(parsed, utc);
  // Checked only by parsing its own text back, so the result does not depend on the time zone of
  // the machine.
  Platform::DateTime local =
      Platform::DateTime::FromCivil(2021, 3, 4, 15, 16, 17, Platform::DateTimeKind::Local);
  ASSERT_TRUE(Platform::DateTime::TryParseRoundTrip(local.ToRoundTripString(), parsed));
  EXPECT_EQ(parsed, local);
  ASSERT_TRUE(Platform::DateTime::TryParseRoundTrip("2021-03-04T15:16:17", parsed));
  EXPECT_EQ(parsed.kind, Platform::DateTimeKind::Unspecified);
  ASSERT_TRUE(Platform::DateTime::TryParseRoundTrip("2021-03-04T15:16:17.5+02:00", parsed));
  // Half a second is 5,000,000 ticks. Only the part below a second is compared, because an offset
  // of whole hours cannot change it, whatever zone the time is converted to.
  EXPECT_EQ(parsed.ticks % Platform::DateTime::TicksPerSecond, 5'000'000);
  // Among them are a date without a time, February 29 in a year that is no leap year, month 13, a
  // decimal point without digits, an unknown suffix and hour 24.
  for (const char* bad : {"", "2021-03-04", "2021-02-29T00:00:00", "2021-13-01T00:00:00",
                          "2021-03-04T15:16:17.", "2021-03-04T15:16:17X", "2021-03-04T24:00:00"})
    EXPECT_FALSE(Platform::DateTime::TryParseRoundTrip(bad, parsed)) << bad;
}
