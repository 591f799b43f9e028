/*
 * Compiles an authored controller into index-based tables that animators run from. Tables builds
 * them on first use, replacing names with hashes and indices and joining each state's transitions
 * into one contiguous range. Faulty entries are logged and skipped or replaced by a fallback, so
 * compiling always yields tables. The tables and the list of reported ids belong to the controller
 * and are shared by every animator using it. Both change inside const methods without a lock, so
 * calls on one controller must not overlap across threads.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/NameHash.h"

namespace Engine {

namespace {
const EnumEntry<AnimatorParameterType> kParameterTypes[] = {{"Float", AnimatorParameterType::Float},
                                                            {"Int", AnimatorParameterType::Int},
                                                            {"Bool", AnimatorParameterType::Bool},
                                                            {"Trigger", AnimatorParameterType::Trigger}};
const EnumEntry<AnimatorConditionMode> kConditionModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
}  // namespace
std::span<const EnumEntry<AnimatorParameterType>> EnumEntries(AnimatorParameterType*) {
  return kParameterTypes;
}
std::span<const EnumEntry<AnimatorConditionMode>> EnumEntries(AnimatorConditionMode*) {
  return kConditionModes;
}

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& t) {
  t.Field("Name", &AnimatorParameter::Name)
      .Field("Type", &AnimatorParameter::Type)
      .Field("Default", &AnimatorParameter::Default);
}

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& t) {
  t.Field("Parameter", &AnimatorCondition::Parameter)
      .Field("Mode", &AnimatorCondition::Mode)
      .Field("Threshold", &AnimatorCondition::Threshold);
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& t) {
  t.Field("Name", &AnimatorState::Name)
      .Field("Clip", &AnimatorState::Clip)
      .Field("Duration", &AnimatorState::Duration)
      .Field("Speed", &AnimatorState::Speed)
      .Field("Loop", &AnimatorState::Loop)
      .Field("WriteDefaults", &AnimatorState::WriteDefaults)
      .Field("Pose", &AnimatorState::Pose);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& t) {
  t.Field("From", &AnimatorTransition::From)
      .Field("To", &AnimatorTransition::To)
      .Field("Conditions", &AnimatorTransition::Conditions)
      .Field("HasExitTime", &AnimatorTransition::HasExitTime)
      .Field("ExitTime", &AnimatorTransition::ExitTime)
      .Field("Duration", &AnimatorTransition::Duration)
      .Field("CanTransitionToSelf", &AnimatorTransition::CanTransitionToSelf);
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& t) {
  t.Field("Parameters", &AnimatorController::Parameters)
      .Field("States", &AnimatorController::States)
      .Field("Transitions", &AnimatorController::Transitions)
      .Field("DefaultState", &AnimatorController::DefaultState);
}

// Linear search by hash; the returned index is also the parameter's slot in an animator's value
// array.
int AnimatorController::Compiled::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::Compiled::FindState(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

const AnimatorController::Compiled& AnimatorController::Tables() const {
  // Compiles only while compiled_ is empty, so edits to the authored lists have no effect on
  // tables that already exist.
  if (!compiled_) Compile();
  return *compiled_;
}

// Records the id as it answers, so asking uses up the one report; call it only when about to log.
bool AnimatorController::FirstReportOfMissing(int hash) const {
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), hash) != reportedMissing_.end())
    return false;
  reportedMissing_.push_back(hash);
  return true;
}

// Parameters and states are compiled first because transitions refer to them by index. Skipped
// duplicates shift those indices, so a compiled index need not match the authored position.
void AnimatorController::Compile() const {
  auto c = std::make_unique<Compiled>();
  auto complain = [this](const std::string& what) {
    Log::Error("animator controller '" + Path() + "': " + what);
  };

  for (const AnimatorParameter& p : Parameters) {
    // Compares hashes, not text, because later lookups see only the hash.
    if (c->FindParameter(NameHash(p.Name)) >= 0) {
      complain("parameter '" + p.Name + "' is declared twice; the first one is used");
      continue;
    }
    c->parameters.push_back({NameHash(p.Name), p.Type, p.Default});
  }

  for (const AnimatorState& s : States) {
    if (c->FindState(NameHash(s.Name)) >= 0) {
      complain("state '" + s.Name + "' is declared twice; the first one is used");
      continue;
    }
    const AnimationClip* clip = s.Clip.Get();
    // Must precede the Duration() call below, which gives 0 until the clip has been prepared.
    if (s.Clip) s.Clip->EnsurePrepared();
    // An authored duration wins, then the clip's, then 1 second, for example for a state without a
    // clip. The result is always above zero, which Animator relies on when dividing by it.
    float length = s.Duration > 0 ? s.Duration : (clip && clip->Duration() > 0 ? clip->Duration() : 1.0f);
    // The two trailing zeros are the transition range, filled in once all transitions are known.
    c->states.push_back({NameHash(s.Name), clip, length, s.Speed, s.Loop, s.WriteDefaults, s.Pose, 0, 0});
  }

  if (!DefaultState.empty()) {
    c->defaultState = c->FindState(NameHash(DefaultState));
    if (c->defaultState < 0) {
      complain("default state '" + DefaultState + "' does not exist; the first state is used");
      c->defaultState = 0;
    }
  }

  // Transitions may be authored in any order, so their indices are gathered per source state first
  // and joined at the end.
  std::vector<std::vector<size_t>> byState(c->states.size());
  for (size_t i = 0; i < Transitions.size(); ++i) {
    const AnimatorTransition& t = Transitions[i];
    std::string name = "transition " + std::to_string(i) + " (" + (t.From.empty() ? "any state" : t.From) +
                       " -> " + t.To + ")";
    int from = t.From.empty() ? -1 : c->FindState(NameHash(t.From));
    int to = c->FindState(NameHash(t.To));
    // Both an empty From and an unknown one leave from at -1, so the name itself is checked to
    // tell any-state from a mistake.
    if ((!t.From.empty() && from < 0) || to < 0) {
      complain(name + " names a state that does not exist; it is left out");
      continue;
    }
    if (t.Conditions.empty() && !t.HasExitTime) {
      // It would be taken at once, every frame.
      complain(name + " has neither conditions nor an exit time; it is left out");
      continue;
    }
    // Aggregate order matters here. conditionsBegin is the current end of the shared condition
    // list, and conditionsEnd stays 0 until the conditions are appended. A negative duration
    // becomes 0, a hard cut.
    Compiled::Transition ct{to,
                            from < 0,
                            t.HasExitTime,
                            t.CanTransitionToSelf,
                            t.ExitTime,
                            std::max(t.Duration, 0.0f),
                            c->conditions.size(),
                            0};
    bool valid = true;
    for (const AnimatorCondition& cond : t.Conditions) {
      int p = c->FindParameter(NameHash(cond.Parameter));
      if (p < 0) {
        complain(name + " tests parameter '" + cond.Parameter + "', which does not exist; it is left out");
        valid = false;
        break;
      }
      c->conditions.push_back({p, cond.Mode, cond.Threshold});
    }
    if (!valid) {
      // Removes the conditions this transition had already appended: if it began at 4 and added
      // two before failing, the list shrinks from 6 back to 4.
      c->conditions.resize(ct.conditionsBegin);
      continue;
    }
    ct.conditionsEnd = c->conditions.size();
    // The size before the push is the index this transition is about to receive, so the push has
    // to come last.
    if (ct.anyState)
      c->anyStateTransitions.push_back(c->transitions.size());
    else
      byState[static_cast<size_t>(from)].push_back(c->transitions.size());
    c->transitions.push_back(ct);
  }
  // Lays the lists end to end in authored order, which TryTransition uses as priority. If state 0
  // owns transitions 1 and 3 and state 1 owns 0, the result is 1, 3, 0 with ranges [0, 2) and [2,
  // 3).
  for (size_t s = 0; s < byState.size(); ++s) {
    c->states[s].transitionsBegin = c->stateTransitions.size();
    c->stateTransitions.insert(c->stateTransitions.end(), byState[s].begin(), byState[s].end());
    c->states[s].transitionsEnd = c->stateTransitions.size();
  }
  // Stored only when complete, so Tables never hands out half-built tables.
  compiled_ = std::move(c);
}

}  // namespace Engine
