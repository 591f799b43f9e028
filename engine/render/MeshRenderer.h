#pragma once
// Draws one primitive shape with its material.
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
 public:
  PrimitiveMesh Mesh = PrimitiveMesh::Box;
  Vector3 Size{1, 1, 1};
  Vector3 Center;

  static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace Engine
