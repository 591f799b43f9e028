#include "engine/render/gl/GlShaders.h"

namespace Engine::Gl {

const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;  // in the unit box
layout(location = 1) in float a_shift;    // capsule caps: -1 bottom, +1 top
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform vec3 u_scale;
uniform float u_stretch;
out vec3 v_world;
void main() {
  vec3 local = a_position * u_scale + vec3(0.0, a_shift * u_stretch, 0.0);
  vec4 world = u_model * vec4(local, 1.0);
  v_world = world.xyz;
  gl_Position = u_viewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec3 v_world;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_lightDirection;  // towards the light
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_lit;  // 0: unlit, the plain colour
out vec4 o_color;
void main() {
  // Flat shading: the face's normal from how the position changes across the screen. It
  // always faces the viewer, so planes seen from below are lit like their top.
  vec3 normal = normalize(cross(dFdy(v_world), dFdx(v_world)));
  float diffuse = max(dot(normal, u_lightDirection), 0.0);
  vec3 shade = mix(vec3(1.0), u_ambient + u_lightColor * diffuse, u_lit);
  o_color = vec4(u_color.rgb * shade + u_emission, u_color.a);
}
)";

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
