#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// Broken authored data or a malformed record: the message names the file, the object path
// and the field, and says what was expected.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
