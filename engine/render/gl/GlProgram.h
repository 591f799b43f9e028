#pragma once
// A linked shader program and the locations of its uniforms.
#include <string>

namespace Engine::Gl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's message in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const;
  // -1 when the program has no such uniform (the compiler may drop unused ones).
  int Uniform(const char* name) const;

 private:
  unsigned program_ = 0;
};

}  // namespace Engine::Gl
