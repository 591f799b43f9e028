#pragma once
// An animation clip: float curves over time, each driving one value of the animated object
// or of an object below it. A curve names what it drives with
//   Path      the object, relative to the animator's object ("" for that object itself);
//   Type      "Transform", "Material" (the colour or float property of the object's renderer
//             material, on the renderer's own copy), or a component type name;
//   Property  a transform property ("LocalPosition", "LocalRotation" in Euler degrees,
//             "LocalScale"), a material property ("_EmissionColor", "_Glossiness") or a
//             described field of the component ("Alpha", "Color", "FillAmount"), followed
//             by ".x" / ".y" / ".z" / ".w" or ".r" / ".g" / ".b" / ".a" for one channel of a
//             vector or colour.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/data/Asset.h"

namespace Engine {

struct ClipCurve : AnimationCurve {
  std::string Path;
  std::string Type;
  std::string Property;
  static void Describe(TypeBuilder<ClipCurve>& t);
};

class AnimationClip : public Asset {
 public:
  float Length = 0;  // seconds; 0: up to the last key of any curve
  std::vector<ClipCurve> Curves;

  static void Describe(TypeBuilder<AnimationClip>& t);

  // Sorts every curve's keys once (logging curves authored out of order) and works out the
  // length. Called before first use; call again after editing the curves in code.
  void Prepare();
  void EnsurePrepared() {
    if (!prepared_) Prepare();
  }
  float Duration() const { return length_; }

 private:
  float length_ = 0;
  bool prepared_ = false;
};

}  // namespace Engine
