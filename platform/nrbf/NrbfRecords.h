#pragma once
// MS-NRBF for described records (engine/data/TypeInfo.h): a record is read from the generic
// object tree by member name, and written as .NET's BinaryFormatter writes a [Serializable]
// class of the game's assembly. Names come from the type descriptions: the record's
// TypeInfo::fullName is its .NET class name ("Corvans.Data.DataGameState2"), an enum field's
// type name is the enum's dotted C++ name, and a std::vector is a System.Collections.Generic
// List with _items (sized to the capacity .NET would have), _size and _version.
//
// Reading, field by field:
// - the root must be an object of the described class (else: "holds a X, not a Y");
// - members are matched by name (auto-property backing fields "<Name>k__BackingField" and
//   base-class spellings "Base+Name" too); unknown members are skipped; a field without a
//   member keeps its constructor default;
// - integers accept any integral primitive in range, enums their integer or a boxed enum
//   (a class with value__), floats any number, strings a string or null (empty), date-times a
//   DateTime primitive, nested records an object of their class (or null: the default), lists
//   a List layout or an array (null: empty);
// - a list of records stored as a list of plain integers (older saves) reads as empty;
// - reference cycles are refused, and every read is bounded by a budget proportional to the
//   input so shared objects cannot multiply the work.
#include <string>
#include <string_view>

#include "engine/data/TypeInfo.h"
#include "platform/nrbf/NrbfDocument.h"
#include "platform/nrbf/NrbfReader.h"

namespace Platform::Nrbf {

struct WriteOptions {
  std::string library = kGameLibrary;  // the assembly of every record and enum written
};

// Maps the document's root onto `record` (an object of `type`). Raises NrbfError.
void MapRecord(const Document& doc, const Engine::TypeInfo& type, void* record);
// Reads a stream and maps its root onto `record`. Raises NrbfError (or Engine::DataError for a
// value out of an enum's range).
void ReadRecord(std::string_view bytes, const Engine::TypeInfo& type, void* record,
                const ReadLimits& limits = {});

Document BuildDocument(const Engine::TypeInfo& type, const void* record, const WriteOptions& options = {});
std::string WriteRecord(const Engine::TypeInfo& type, const void* record, const WriteOptions& options = {});

// The capacity a .NET List<T> reaches by adding `count` items one by one: 0, then 4, 8, 16 ...
int32_t ListCapacity(size_t count);

}  // namespace Platform::Nrbf
