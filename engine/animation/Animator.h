#pragma once
// Runs an animator controller on its object: keeps the parameter values, the current state
// and its time, takes transitions, and writes the current state's clip into the object tree
// (blending into the next state during a cross-fade). Skinned stand-ins below the object are
// posed from the current state.
//
// Parameters and states are addressed by name or by id (StringToHash, hashed once). The
// controller can be swapped at run time; swapping, like enabling the object again, starts
// over from the default state with default parameter values, except that a parameter set
// while the animator was not enabled (typically by a sibling's or a parent's creation call,
// before this animator's own enable) keeps the value set. Animators advance in the
// animation phase of the frame through the AnimatorSystem (see AnimatorSystem.h), on game
// time, or on real time with UpdateMode UnscaledTime (interface animations during a pause).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ChannelTarget.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumEntry.h"
#include "engine/render/SkinPose.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

template <class T>
class TypeBuilder;
class AnimatorSystem;
class SkinnedMeshRenderer;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };
std::span<const EnumEntry<AnimatorUpdateMode>> EnumEntries(AnimatorUpdateMode*);

struct AnimatorStateInfo {
  int ShortNameHash = 0;
  float NormalizedTime = 0;  // 1 at the end of the state; a looping state counts on past 1
  float Length = 0;          // seconds at speed 1
  float Speed = 1;
  bool Loop = false;
  bool IsName(std::string_view name) const;
};

class Animator : public Component {
 public:
  AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;
  float Speed = 1;  // playback speed of every state

  static void Describe(TypeBuilder<Animator>& t);
  static int StringToHash(std::string_view name);

  const AnimatorController* Controller() const { return controller_.Get(); }
  const AssetRef<AnimatorController>& ControllerRef() const { return controller_; }
  // Swaps the controller (null stops animating). Starts over from its default state.
  void SetController(AssetRef<AnimatorController> controller);

  // Unknown names, and parameters of another type, are reported once per controller and
  // ignored (reads give the type's zero).
  void SetTrigger(int id) { Write(id, {}, AnimatorParameterType::Trigger, 1); }
  void SetTrigger(std::string_view name) {
    Write(StringToHash(name), name, AnimatorParameterType::Trigger, 1);
  }
  void ResetTrigger(int id) { Write(id, {}, AnimatorParameterType::Trigger, 0); }
  void ResetTrigger(std::string_view name) {
    Write(StringToHash(name), name, AnimatorParameterType::Trigger, 0);
  }
  void SetBool(int id, bool value) { Write(id, {}, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }
  void SetBool(std::string_view name, bool value) {
    Write(StringToHash(name), name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
  }
  bool GetBool(int id) const { return Read(id, {}, AnimatorParameterType::Bool) != 0; }
  bool GetBool(std::string_view name) const {
    return Read(StringToHash(name), name, AnimatorParameterType::Bool) != 0;
  }
  void SetFloat(int id, float value) { Write(id, {}, AnimatorParameterType::Float, value); }
  void SetFloat(std::string_view name, float value) {
    Write(StringToHash(name), name, AnimatorParameterType::Float, value);
  }
  float GetFloat(int id) const { return Read(id, {}, AnimatorParameterType::Float); }
  float GetFloat(std::string_view name) const {
    return Read(StringToHash(name), name, AnimatorParameterType::Float);
  }
  void SetInteger(int id, int value) { Write(id, {}, AnimatorParameterType::Int, static_cast<float>(value)); }
  void SetInteger(std::string_view name, int value) {
    Write(StringToHash(name), name, AnimatorParameterType::Int, static_cast<float>(value));
  }
  int GetInteger(int id) const { return static_cast<int>(Read(id, {}, AnimatorParameterType::Int)); }
  int GetInteger(std::string_view name) const {
    return static_cast<int>(Read(StringToHash(name), name, AnimatorParameterType::Int));
  }
  // Whether a trigger is set right now (it clears when a transition takes it).
  bool IsTriggerSet(int id) const { return Read(id, {}, AnimatorParameterType::Trigger) != 0; }
  bool HasParameter(int id) const;

  // Jumps to a state now (no cross-fade), at a normalized time.
  void Play(int stateHash, float normalizedTime = 0) { PlayState(stateHash, {}, normalizedTime); }
  void Play(std::string_view state, float normalizedTime = 0) {
    PlayState(StringToHash(state), state, normalizedTime);
  }
  bool HasState(int stateHash) const;

  AnimatorStateInfo GetCurrentStateInfo() const;
  bool IsInTransition() const { return next_.state >= 0; }
  SkinPose CurrentPose() const;

  // Starts over: default state, default parameters, and the clips' targets looked up again
  // (after objects below were added or renamed).
  void Rebind();
  // Advances by `deltaTime` seconds (before Speed), takes at most one transition, and writes
  // the clips. The animator system calls this every frame.
  void Evaluate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  ~Animator() override;

 private:
  friend class AnimatorSystem;
  struct Playing {
    int state = -1;
    float time = 0;  // seconds into the state, at the state's speed
  };
  struct BoundCurve {
    const AnimationCurve* curve;
    uint32_t channel;
  };
  using Compiled = AnimatorController::Compiled;

  void Write(int id, std::string_view name, AnimatorParameterType type, float value);
  // Rebind, keeping the values held for the next enable when the controller is the same.
  void Bind(bool keepHeld);
  float Read(int id, std::string_view name, AnimatorParameterType type) const;
  int FindParameter(int id, std::string_view name, AnimatorParameterType type) const;
  void Report(int id, std::string_view name, const char* problem) const;
  bool Bound() const;
  void PlayState(int stateHash, std::string_view name, float normalizedTime);
  void Enter(int state, float time);
  void TryTransition(const Compiled& c);
  bool Holds(const Compiled& c, const Compiled::Transition& t) const;
  void Take(const Compiled& c, const Compiled::Transition& t);
  void Sample(const Compiled& c, const Playing& p, std::vector<float>& out) const;
  void Apply(const Compiled& c);
  void BindState(const Compiled& c, size_t state);
  float Normalized(const Compiled& c, const Playing& p) const;

  AssetRef<AnimatorController> controller_;
  const Compiled* boundTables_ = nullptr;
  std::vector<float> parameters_;
  std::vector<float> held_;  // per parameter: set while not enabled (NaN: nothing held)
  Playing current_;
  Playing next_;
  float blendTime_ = 0;
  float blendDuration_ = 0;

  // Every value some state animates, its value at bind time, and each state's curves.
  std::vector<ChannelTarget> channels_;
  std::vector<float> defaults_;
  std::vector<BoundCurve> curves_;
  std::vector<size_t> stateCurves_;  // state s owns curves_[stateCurves_[s], stateCurves_[s+1])
  std::vector<float> from_;
  std::vector<float> to_;
  std::vector<Ref<SkinnedMeshRenderer>> skins_;
  std::vector<SkinnedMeshRenderer*> skinScratch_;
  int systemSlot_ = -1;
};

}  // namespace Engine
