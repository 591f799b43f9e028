/*
 * Turns run-time type information into readable dotted names and cuts them down to their last
 * part.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string DottedTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // If demangling fails, the raw name is used.
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out.push_back('.');
      ++i;
    } else {
      out.push_back(name[i]);
    }
  }
  return out;
}

// "A.B<C.D>" gives "B<C.D>"; a name without such a dot comes back whole.
std::string ShortTypeName(const std::string& fullName) {
  // Template arguments may contain dots; cut at the last dot before any '<'.
  size_t end = fullName.find('<');
  size_t dot = fullName.rfind('.', end == std::string::npos ? std::string::npos : end);
  return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace Engine
