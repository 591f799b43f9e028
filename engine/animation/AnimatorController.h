#pragma once
// An animation state machine, authored as an asset: parameters (triggers, booleans, floats,
// integers), states that play a clip for a set duration, and transitions between states on
// conditions over the parameters and, optionally, once a state has played to an exit time.
// Animators run it (see Animator.h); one controller serves any number of animators.
//
// Transitions from "" (From left empty) start from any state and are checked before those of
// the current state, each list in authored order; the first whose conditions all hold is
// taken, at most one per frame. A trigger stays set until a transition that tests it is
// taken, or it is reset.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumEntry.h"
#include "engine/render/SkinPose.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
std::span<const EnumEntry<AnimatorParameterType>> EnumEntries(AnimatorParameterType*);

// If / IfNot: a bool or trigger is set / not set; the others compare a float or integer
// parameter with the threshold.
enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
std::span<const EnumEntry<AnimatorConditionMode>> EnumEntries(AnimatorConditionMode*);

struct AnimatorParameter {
  std::string Name;
  AnimatorParameterType Type = AnimatorParameterType::Trigger;
  float Default = 0;  // bools: non-zero is true
  static void Describe(TypeBuilder<AnimatorParameter>& t);
};

struct AnimatorCondition {
  std::string Parameter;
  AnimatorConditionMode Mode = AnimatorConditionMode::If;
  float Threshold = 0;
  static void Describe(TypeBuilder<AnimatorCondition>& t);
};

struct AnimatorState {
  std::string Name;
  AssetRef<AnimationClip> Clip;  // may be null: a state that only waits
  float Duration = 0;            // seconds at speed 1; 0: the clip's length (1 s without a clip)
  float Speed = 1;
  bool Loop = false;
  // Values animated by other states but not by this one return to their values at bind time.
  bool WriteDefaults = true;
  BodyPose Pose = BodyPose::Stand;  // for skinned stand-ins
  static void Describe(TypeBuilder<AnimatorState>& t);
};

struct AnimatorTransition {
  std::string From;  // empty: any state
  std::string To;
  std::vector<AnimatorCondition> Conditions;
  bool HasExitTime = false;
  float ExitTime = 1;               // normalized time of the source state
  float Duration = 0;               // seconds of cross-fade; 0 switches at once
  bool CanTransitionToSelf = true;  // for any-state transitions
  static void Describe(TypeBuilder<AnimatorTransition>& t);
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> Parameters;
  std::vector<AnimatorState> States;
  std::vector<AnimatorTransition> Transitions;
  std::string DefaultState;  // empty: the first state

  static void Describe(TypeBuilder<AnimatorController>& t);

  // The controller as animators run it: names hashed, references resolved to indices.
  struct Compiled {
    struct Parameter {
      int hash;
      AnimatorParameterType type;
      float defaultValue;
    };
    struct Condition {
      int parameter;
      AnimatorConditionMode mode;
      float threshold;
    };
    struct Transition {
      int to;
      bool anyState;
      bool hasExitTime;
      bool canTransitionToSelf;
      float exitTime;
      float duration;
      size_t conditionsBegin, conditionsEnd;
    };
    struct State {
      int hash;
      const AnimationClip* clip;
      float length;  // seconds at speed 1
      float speed;
      bool loop;
      bool writeDefaults;
      BodyPose pose;
      size_t transitionsBegin, transitionsEnd;  // into stateTransitions
    };
    std::vector<Parameter> parameters;
    std::vector<Condition> conditions;
    std::vector<Transition> transitions;
    std::vector<size_t> anyStateTransitions;  // indices into transitions, authored order
    std::vector<size_t> stateTransitions;     // grouped by source state
    std::vector<State> states;
    int defaultState = 0;

    int FindParameter(int hash) const;
    int FindState(int hash) const;
  };

  // Built on first use; broken references are logged (naming this asset) and left out.
  const Compiled& Tables() const;
  // Rebuilds after the authored lists were edited in code.
  void Recompile() { compiled_.reset(); }

  // True the first time a missing parameter is reported for this controller, so the log
  // names each one once.
  bool FirstReportOfMissing(int hash) const;

 private:
  void Compile() const;

  mutable std::unique_ptr<Compiled> compiled_;
  mutable std::vector<int> reportedMissing_;
};

}  // namespace Engine
