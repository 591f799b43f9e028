/*
 * Holds the GLSL sources of two programs, one for meshes and one for textured quads, as plain
 * strings. Attribute locations are fixed in the text, so the vertex layouts set up on the C++ side
 * must use the same numbers, while uniforms are found by name. Varyings such as v_color must keep
 * the same name and type in both stages, or the program does not link.
 */
#include "engine/render/gl/GlShaders.h"

namespace Engine::Gl {

// The linear part's cofactors stand in for its inverse transpose, which would divide by a zero
// determinant on flat shapes. With scale (2, 1, 0) the normal (0, 0, 1) becomes (0, 0, 2) and is
// normalised later, while (1, 0, 0) becomes zero and falls back to straight up. A mirroring
// transform makes the determinant negative and turns the cofactor normal inward, hence the sign
// test on dot(c0, x).
const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;  // in the unit shape
layout(location = 1) in float a_shift;    // capsule caps: -1 bottom, +1 top
layout(location = 2) in vec3 a_normal;    // of the face, in the unit shape
layout(location = 3) in vec4 i_row0;      // object to world with the shape's scale, by rows
layout(location = 4) in vec4 i_row1;
layout(location = 5) in vec4 i_row2;
layout(location = 6) in vec4 i_stretch;   // where the caps move per unit of shift; w: two-sided
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_emission;  // alpha: 1 lit by the light, 0 unlit
uniform mat4 u_viewProjection;
uniform vec4 u_eye;             // towards the viewer: a direction (w 0) or the camera's place (w 1)
uniform vec3 u_lightDirection;  // towards the light
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
flat out vec4 v_color;
void main() {
  vec4 p = vec4(a_position, 1.0);
  vec3 world = vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p)) + a_shift * i_stretch.xyz;
  gl_Position = u_viewProjection * vec4(world, 1.0);
  // Flat shading, once per face: the three vertices of a face carry its normal. Normals go
  // through the cofactors of the linear part, right for any scale, a flat one included.
  vec3 c0 = vec3(i_row0.x, i_row1.x, i_row2.x);
  vec3 c1 = vec3(i_row0.y, i_row1.y, i_row2.y);
  vec3 c2 = vec3(i_row0.z, i_row1.z, i_row2.z);
  vec3 x = cross(c1, c2);
  vec3 n = mat3(x, cross(c2, c0), cross(c0, c1)) * a_normal;
  if (dot(c0, x) < 0.0) n = -n;
  // Planes and quads are lit on the side the viewer sees (seen from below like their top).
  // Closed shapes show only faces turned to the viewer: their back faces are culled.
  if (i_stretch.w > 0.5 && dot(n, u_eye.xyz - world * u_eye.w) < 0.0) n = -n;
  float len = length(n);
  n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
  float diffuse = max(dot(n, u_lightDirection), 0.0);
  vec3 shade = mix(vec3(1.0), u_ambient + u_lightColor * diffuse, i_emission.a);
  v_color = vec4(i_color.rgb * shade + i_emission.rgb, i_color.a);
}
)";

// The colour was worked out per face: nothing is left for the pixels but to write it.
const char* const kMeshFragmentShader = R"(#version 300 es
precision mediump float;
flat in vec4 v_color;
out vec4 o_color;
void main() {
  o_color = v_color;
}
)";

// Positions go through one matrix only, so the caller's u_transform decides whether they are world
// or interface coordinates. Unlike the mesh colour, v_color is interpolated, so the corners of a
// quad may differ.
const char* const kQuadVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_transform;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_transform * vec4(a_position, 1.0);
}
)";

// Alpha-only textures (glyphs, the particle dot) are swizzled to (1, 1, 1, a) when uploaded.
const char* const kQuadFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  o_color = v_color * texture(u_texture, v_uv);
}
)";

}  // namespace Engine::Gl
