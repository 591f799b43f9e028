#pragma once
// The numbers of the MS-NRBF binary object format ([MS-NRBF], the format .NET's
// BinaryFormatter writes): record types, member type tags and primitive type tags.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Platform::Nrbf {

// A malformed, truncated, hostile or unexpected stream, or a record that does not fit the
// described type. Readers raise it instead of crashing; the message says what and where.
class NrbfError : public std::runtime_error {
 public:
  explicit NrbfError(const std::string& message) : std::runtime_error(message) {}
};

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  // 21 MethodCall and 22 MethodReturn belong to remoting and are refused.
};

// How a member (or an array element) is typed in the member type information.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,  // not a primitive (our marker; never in a stream)
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// True for the primitive tags a value may carry (not None, Null or String).
bool IsValuePrimitive(PrimitiveType t);
// True for the integral primitives (Byte, SByte, Int16 ... UInt64) and Char.
bool IsIntegralPrimitive(PrimitiveType t);
// Bytes of a fixed-size primitive; 0 for the variable-size ones (Char, Decimal).
int PrimitiveSize(PrimitiveType t);
// "Int32", "DateTime" ...; "primitive #N" for an unknown tag.
std::string PrimitiveName(PrimitiveType t);
// "System.Int32" ...: the .NET type of a primitive.
std::string PrimitiveSystemName(PrimitiveType t);
std::string BinaryTypeName(BinaryType t);

// The assembly names the writer uses: the system library (implicit in the stream) and the
// game's own scripts assembly, where every game record was compiled.
inline constexpr const char* kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr const char* kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace Platform::Nrbf
