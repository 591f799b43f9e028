#pragma once
// Ids for names that are looked up every frame (material properties, animator parameters and
// states): hash the name once, compare ids afterwards. FNV-1a, so an id is the same on every
// run and machine, and stored ids stay valid.
#include <cstdint>
#include <string_view>

namespace Engine {

constexpr int NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace Engine
