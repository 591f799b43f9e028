#pragma once
// Writes a Document as an MS-NRBF stream the way .NET's BinaryFormatter lays one out: the
// header, each library before the first record that needs it, the root, then every object
// reached from it in first-reference order (strings and boxed value types inline where first
// referenced, everything else as a member reference and a record of its own), repeated class
// shapes as ClassWithId, runs of nulls in arrays compressed, and the end record.
#include <string>

#include "platform/nrbf/NrbfDocument.h"

namespace Platform::Nrbf {

// Raises NrbfError when the document is inconsistent (a dangling reference, a value that
// does not fit its member type, an undeclared library).
std::string Write(const Document& doc);

}  // namespace Platform::Nrbf
