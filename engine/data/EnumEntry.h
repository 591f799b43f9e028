#pragma once
// Names for an enum's values, for authored data that spells them out. Declare, next to the
// enum, a function found by argument-dependent lookup:
//   std::span<const Engine::EnumEntry<MyEnum>> EnumEntries(MyEnum*);
#include <span>

namespace Engine {

template <class E>
struct EnumEntry {
  const char* name;
  E value;
};

}  // namespace Engine
