#pragma once
// The one float an animation curve drives, resolved against a live object tree: a channel
// of a transform property, of a material property of a renderer, or of a described
// component field. Objects and components are held weakly; a target whose object went away
// reads as not alive and is skipped.
#include <cstdint>
#include <string>

#include "engine/animation/ComponentField.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Renderer;
class SceneObject;
struct ClipCurve;

class ChannelTarget {
 public:
  // Resolves `curve` below `root`. False, with the reason in `error`, when the object, the
  // component or the property does not exist.
  static bool Resolve(SceneObject& root, const ClipCurve& curve, ChannelTarget& out, std::string& error);

  bool Alive() const;
  float Read() const;
  void Write(float value) const;
  bool SameAs(const ChannelTarget& o) const;

 private:
  enum class Kind : uint8_t { Transform, Field, MaterialColor, MaterialFloat };
  enum class TransformProperty : uint8_t { LocalPosition, LocalRotation, LocalScale };

  Kind kind_ = Kind::Field;
  TransformProperty transformProperty_ = TransformProperty::LocalPosition;
  int channel_ = 0;
  int propertyId_ = 0;
  Ref<SceneObject> object_;
  Ref<Renderer> renderer_;
  ComponentField field_;
};

}  // namespace Engine
