#pragma once
// The renderer's shaders (GLSL ES 3.00): lit meshes, and textured quads for the world's
// sprites, texts and particles and for the interface.

namespace Engine::Gl {

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kQuadVertexShader;
extern const char* const kQuadFragmentShader;

}  // namespace Engine::Gl
