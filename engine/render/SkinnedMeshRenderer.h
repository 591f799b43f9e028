#pragma once
// A stand-in for a skinned character mesh: a primitive body that the renderer bends into the
// pose the animator above it reports (the animator writes the pose every frame it runs).
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinPose.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  PrimitiveMesh Mesh = PrimitiveMesh::Capsule;
  Vector3 Size{0.6f, 1.8f, 0.6f};
  Vector3 Center{0, 0.9f, 0};

  static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

  const SkinPose& Pose() const { return pose_; }
  void SetPose(const SkinPose& pose) { pose_ = pose; }

 private:
  SkinPose pose_;
};

}  // namespace Engine
