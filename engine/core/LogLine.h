#pragma once
// Assembling a log line from parts (strings, characters, whole and floating-point numbers) in a
// buffer of the calling thread that is cleared, not freed, between lines: a line allocates
// nothing once one as long has been written on that thread. Log::Line and the game's tagged
// loggers build their lines here, and only when the line will be written.
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace Engine::LogLine {

// This thread's buffer, emptied.
std::string& Buffer();

inline void Append(std::string& out, std::string_view text) {
  out.append(text);
}
inline void Append(std::string& out, char c) {
  out.push_back(c);
}
template <class T>
requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) void Append(std::string& out,
                                                                                           T value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}
// The shortest form that reads back as the same number.
template <std::floating_point T>
void Append(std::string& out, T value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace Engine::LogLine
