/*
 * Builds the location text for read errors from the file, object, component and field path, and
 * throws it as a DataError.
 */
#include "engine/data/DataContext.h"

#include "engine/data/DataError.h"

namespace Engine {

std::string ReadContext::Where() const {
  std::string out = file.empty() ? "<data>" : file;
  if (!objectPath.empty()) out += ": object '" + objectPath + "'";
  if (!component.empty()) out += ", component '" + component + "'";
  if (!fieldPath_.empty()) {
    out += ", field '";
    for (size_t i = 0; i < fieldPath_.size(); ++i) {
      const std::string& part = fieldPath_[i];
      // Index parts attach without a dot: "items", "[2]", "name" reads items[2].name.
      if (i > 0 && part[0] != '[') out += ".";
      out += part;
    }
    out += "'";
  }
  return out;
}

void ReadContext::Fail(const std::string& what) const { throw DataError(Where() + ": " + what); }

}  // namespace Engine
