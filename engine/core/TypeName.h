#pragma once
// Dotted, namespace-qualified type names ("Plovex.Common.ToolBox") for logs and lookups.
#include <string>
#include <typeinfo>

namespace Engine {

// Full name of a run-time type, with "::" written as ".".
std::string DottedTypeName(const std::type_info& type);
// The part after the last dot.
std::string ShortTypeName(const std::string& fullName);

template <class T>
const std::string& FullTypeName() {
  static const std::string name = DottedTypeName(typeid(T));
  return name;
}

}  // namespace Engine
