/*
 * Plays a compiled controller on an object tree. Bind turns the controller's tables into flat
 * arrays: parameter values, one channel per animated value, and the curves of each state that feed
 * those channels. Evaluate then advances the state times, looks for a transition when no
 * cross-fade is running, samples into from_ and to_, blends them, writes the channels and poses
 * the skins. Indices into these arrays hold only for the tables in boundTables_, so Write,
 * PlayState and Evaluate rebind when the controller's tables are at another address.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/NameHash.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
const EnumEntry<AnimatorUpdateMode> kUpdateModes[] = {{"Normal", AnimatorUpdateMode::Normal},
                                                      {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
// NaN never compares equal, even to itself, so entries holding this must be tested with
// std::isnan.
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();  // "leave this value as it is"
}  // namespace
std::span<const EnumEntry<AnimatorUpdateMode>> EnumEntries(AnimatorUpdateMode*) {
  return kUpdateModes;
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  return NameHash(name) == ShortNameHash;
}

// The controller field is filled directly, not through SetController, so no binding happens at
// that point; Bound() notices the mismatch later.
void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("Controller", &Animator::controller_)
      .Field("UpdateMode", &Animator::UpdateMode)
      .Field("Speed", &Animator::Speed);
}

int Animator::StringToHash(std::string_view name) {
  return NameHash(name);
}

Animator::~Animator() {
  if (AnimatorSystem* system = AnimatorSystem::Current()) system->Remove(*this);
}

// Values written while disabled are restored by this Bind, which then empties held_, so they
// survive one enable only.
void Animator::OnEnable() {
  Bind(true);
  if (AnimatorSystem* system = AnimatorSystem::Current()) system->Add(*this);
}

void Animator::OnDisable() {
  if (AnimatorSystem* system = AnimatorSystem::Current()) system->Remove(*this);
}

void Animator::SetController(AssetRef<AnimatorController> controller) {
  // Setting the same controller again is a no-op: playback and parameters carry on undisturbed.
  if (controller == controller_) return;
  controller_ = std::move(controller);
  Rebind();
}

// Compares addresses, not contents, and may compile the controller on the way. Without a
// controller the answer is false.
bool Animator::Bound() const {
  return controller_ && &controller_->Tables() == boundTables_;
}

// ---- parameters

void Animator::Report(int id, std::string_view name, const char* problem) const {
  // The controller remembers the id, so a bad call repeated every frame logs once for all
  // animators sharing that controller.
  if (!controller_ || !controller_->FirstReportOfMissing(id)) return;
  std::string what = name.empty() ? "id " + std::to_string(id) : "'" + std::string(name) + "'";
  Log::Warning("Animator on '" + Owner().Path() + "': parameter " + what + " " + problem +
               " in controller '" + controller_->Path() + "'");
}

int Animator::FindParameter(int id, std::string_view name, AnimatorParameterType type) const {
  if (!controller_) return -1;
  const Compiled& c = controller_->Tables();
  int index = c.FindParameter(id);
  if (index < 0) {
    Report(id, name, "does not exist");
    return -1;
  }
  if (c.parameters[static_cast<size_t>(index)].type != type) {
    Report(id, name, "has another type");
    return -1;
  }
  return index;
}

void Animator::Write(int id, std::string_view name, AnimatorParameterType type, float value) {
  // Rebinding has to come before the store: it resizes parameters_ to the controller's parameters
  // and would overwrite a value stored earlier.
  if (!Bound()) Rebind();
  int index = FindParameter(id, name, type);
  if (index < 0) return;
  parameters_[static_cast<size_t>(index)] = value;
  if (!IsActiveAndEnabled()) held_[static_cast<size_t>(index)] = value;
}

float Animator::Read(int id, std::string_view name, AnimatorParameterType type) const {
  int index = FindParameter(id, name, type);
  if (index < 0) return 0.0f;
  // A const read cannot rebind, and parameters_ may belong to other tables, so the authored
  // default is returned instead.
  if (!Bound()) return controller_->Tables().parameters[static_cast<size_t>(index)].defaultValue;
  return parameters_[static_cast<size_t>(index)];
}

bool Animator::HasParameter(int id) const {
  return controller_ && controller_->Tables().FindParameter(id) >= 0;
}

// ---- states

bool Animator::HasState(int stateHash) const {
  return controller_ && controller_->Tables().FindState(stateHash) >= 0;
}

void Animator::PlayState(int stateHash, std::string_view name, float normalizedTime) {
  if (!Bound()) Rebind();
  if (!controller_) return;
  const Compiled& c = controller_->Tables();
  int state = c.FindState(stateHash);
  if (state < 0) {
    if (controller_->FirstReportOfMissing(stateHash)) {
      std::string what = name.empty() ? "id " + std::to_string(stateHash) : "'" + std::string(name) + "'";
      Log::Warning("Animator on '" + Owner().Path() + "': no state " + what + " in controller '" +
                   controller_->Path() + "'");
    }
    return;
  }
  // Converts to seconds within the state: 0.5 in a state of length 2 starts at 1 second.
  Enter(state, normalizedTime * c.states[static_cast<size_t>(state)].length);
}

// Also abandons a running cross-fade, since a default Playing has state -1, which means there is
// no next state.
void Animator::Enter(int state, float time) {
  current_ = {state, time};
  next_ = {};
  blendTime_ = blendDuration_ = 0;
}

// Needs a valid state index. Compile gives each state a length above zero, so the division is well
// defined.
float Animator::Normalized(const Compiled& c, const Playing& p) const {
  return p.time / c.states[static_cast<size_t>(p.state)].length;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  AnimatorStateInfo info;
  // During a cross-fade this still describes the outgoing state; the incoming one is reported once
  // the blend has finished.
  if (!Bound() || current_.state < 0) return info;
  const Compiled& c = *boundTables_;
  const Compiled::State& s = c.states[static_cast<size_t>(current_.state)];
  info.ShortNameHash = s.hash;
  info.NormalizedTime = Normalized(c, current_);
  info.Length = s.length;
  info.Speed = s.speed;
  info.Loop = s.loop;
  return info;
}

SkinPose Animator::CurrentPose() const {
  SkinPose pose;
  if (!Bound() || current_.state < 0) return pose;
  const Compiled& c = *boundTables_;
  pose.Pose = pose.NextPose = c.states[static_cast<size_t>(current_.state)].pose;
  pose.NormalizedTime = Normalized(c, current_);
  if (next_.state >= 0) {
    pose.NextPose = c.states[static_cast<size_t>(next_.state)].pose;
    pose.Blend = blendDuration_ > 0 ? Mathf::Clamp01(blendTime_ / blendDuration_) : 1.0f;
  }
  return pose;
}

// ---- binding

void Animator::Rebind() {
  Bind(false);
}

void Animator::Bind(bool keepHeld) {
  // Remembered before boundTables_ is cleared, to tell below whether the held values belong to the
  // same tables.
  const Compiled* previous = boundTables_;
  channels_.clear();
  defaults_.clear();
  curves_.clear();
  stateCurves_.clear();
  parameters_.clear();
  skins_.clear();
  current_ = next_ = {};
  blendTime_ = blendDuration_ = 0;
  boundTables_ = nullptr;
  if (!controller_) {
    held_.clear();
    return;
  }
  const Compiled& c = controller_->Tables();
  boundTables_ = &c;
  for (const Compiled::Parameter& p : c.parameters)
    parameters_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
  // held_ is indexed by parameter, so it fits only the tables it was sized for. A Write before the
  // first enable binds through Rebind, which is why previous already matches when OnEnable
  // arrives.
  if (keepHeld && previous == &c) {
    for (size_t i = 0; i < held_.size(); ++i)
      if (!std::isnan(held_[i])) parameters_[i] = held_[i];
  }
  held_.assign(c.parameters.size(), kKeep);
  for (size_t s = 0; s < c.states.size(); ++s) {
    // Records where each state's curves begin. States with 2, 0 and 3 bound curves give 0, 2, 2,
    // and the closing entry after the loop adds 5, so Sample can read state + 1 for the last state
    // too.
    stateCurves_.push_back(curves_.size());
    BindState(c, s);
  }
  stateCurves_.push_back(curves_.size());
  // Sized after all states are bound, because only then is the number of channels final; Sample
  // writes into these buffers without resizing them.
  from_.assign(channels_.size(), 0.0f);
  to_.assign(channels_.size(), 0.0f);
  skinScratch_.clear();
  Owner().GetComponentsInChildren(skinScratch_, true);
  for (SkinnedMeshRenderer* skin : skinScratch_)
    skins_.emplace_back(skin);
  // With no states current_.state stays -1, and Evaluate returns before indexing anything.
  if (!c.states.empty()) Enter(c.defaultState, 0);
}

void Animator::BindState(const Compiled& c, size_t state) {
  const AnimationClip* clip = c.states[state].clip;
  if (clip == nullptr) return;
  std::string error;
  for (size_t k = 0; k < clip->Curves.size(); ++k) {
    const ClipCurve& curve = clip->Curves[k];
    ChannelTarget target;
    if (!ChannelTarget::Resolve(Owner(), curve, target, error)) {
      // Once per controller and curve, however often pooled objects are bound again.
      if (controller_->FirstReportOfMissing(NameHash(clip->Path() + "#" + std::to_string(k))))
        Log::Warning("Animator on '" + Owner().Path() + "': clip '" + clip->Path() + "' curve " +
                     std::to_string(k) + " is not bound: " + error);
      continue;
    }
    // States that animate the same value share one channel, so a cross-fade can blend them index
    // by index. channels_ and defaults_ grow together and stay parallel.
    size_t channel = 0;
    while (channel < channels_.size() && !channels_[channel].SameAs(target))
      ++channel;
    if (channel == channels_.size()) {
      channels_.push_back(target);
      defaults_.push_back(target.Read());
    }
    // Stores a pointer into clip->Curves, so that vector must not be resized while this binding is
    // in use.
    curves_.push_back({&curve, static_cast<uint32_t>(channel)});
  }
}

// ---- running

void Animator::Evaluate(float deltaTime) {
  if (!controller_) return;
  const Compiled& c = controller_->Tables();
  if (&c != boundTables_) Rebind();
  if (current_.state < 0) return;
  // Speed scales the state times and the cross-fade, but a state's own speed scales only its time.
  // With deltaTime 0.1, Speed 2 and state speed 0.5, the state moves 0.1 seconds and the blend
  // 0.2.
  float step = deltaTime * Speed;
  current_.time += step * c.states[static_cast<size_t>(current_.state)].speed;
  if (next_.state >= 0) {
    next_.time += step * c.states[static_cast<size_t>(next_.state)].speed;
    blendTime_ += step;
    if (blendTime_ >= blendDuration_) {
      // The incoming state keeps the time it gathered during the blend. Transitions are tested
      // only in the else branch, so a running cross-fade is not interrupted by one, and triggers
      // set meanwhile wait in parameters_.
      current_ = next_;
      next_ = {};
    }
  } else {
    TryTransition(c);
  }
  Apply(c);
  if (!skins_.empty()) {
    SkinPose pose = CurrentPose();
    for (const Ref<SkinnedMeshRenderer>& skin : skins_)
      if (SkinnedMeshRenderer* s = skin.Get()) s->SetPose(pose);
  }
}

bool Animator::Holds(const Compiled& c, const Compiled::Transition& t) const {
  // Without this, an any-state transition whose conditions stay true would restart its own target
  // again and again.
  if (t.anyState && t.to == current_.state && !t.canTransitionToSelf) return false;
  // Normalized time counts on past 1, so the test stays true once passed: exit time 0.75 in a
  // state of length 2 holds from 1.5 seconds on, not once per loop.
  if (t.hasExitTime && Normalized(c, current_) < t.exitTime) return false;
  // All conditions must hold; an empty range passes, leaving the exit time to decide.
  for (size_t i = t.conditionsBegin; i < t.conditionsEnd; ++i) {
    const Compiled::Condition& cond = c.conditions[i];
    float v = parameters_[static_cast<size_t>(cond.parameter)];
    bool ok = false;
    switch (cond.mode) {
      case AnimatorConditionMode::If:
        ok = v != 0;
        break;
      case AnimatorConditionMode::IfNot:
        ok = v == 0;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > cond.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < cond.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == cond.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != cond.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::TryTransition(const Compiled& c) {
  // Any-state transitions come before the current state's own, and within each group the first
  // match in authored order wins.
  for (size_t index : c.anyStateTransitions) {
    if (Holds(c, c.transitions[index])) return Take(c, c.transitions[index]);
  }
  const Compiled::State& s = c.states[static_cast<size_t>(current_.state)];
  for (size_t i = s.transitionsBegin; i < s.transitionsEnd; ++i) {
    const Compiled::Transition& t = c.transitions[c.stateTransitions[i]];
    if (Holds(c, t)) return Take(c, t);
  }
}

void Animator::Take(const Compiled& c, const Compiled::Transition& t) {
  // Clears only the triggers this transition tests; others stay set for a later one.
  for (size_t i = t.conditionsBegin; i < t.conditionsEnd; ++i) {
    int p = c.conditions[i].parameter;
    if (c.parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
      parameters_[static_cast<size_t>(p)] = 0;
  }
  // Zero duration is a hard cut, so blendDuration_ is above zero whenever next_ is in use.
  if (t.duration <= 0) {
    Enter(t.to, 0);
    return;
  }
  next_ = {t.to, 0};
  blendTime_ = 0;
  blendDuration_ = t.duration;
}

void Animator::Sample(const Compiled& c, const Playing& p, std::vector<float>& out) const {
  const Compiled::State& s = c.states[static_cast<size_t>(p.state)];
  // Channels this state's clip does not drive get their bind-time value with writeDefaults, or
  // stay marked as untouched without it.
  if (s.writeDefaults)
    std::copy(defaults_.begin(), defaults_.end(), out.begin());
  else
    std::fill(out.begin(), out.end(), kKeep);
  if (s.clip == nullptr) return;
  float normalized = Normalized(c, p);
  // Stretches the clip over the state's length. At 5 seconds in a looping state of length 2,
  // normalized is 2.5 and phase 0.5, so a clip of 1.5 seconds is sampled at 0.75. A state that
  // does not loop holds its end.
  float phase = s.loop ? normalized - std::floor(normalized) : Mathf::Clamp01(normalized);
  float clipTime = phase * s.clip->Duration();
  size_t state = static_cast<size_t>(p.state);
  for (size_t i = stateCurves_[state]; i < stateCurves_[state + 1]; ++i)
    out[curves_[i].channel] = curves_[i].curve->Evaluate(clipTime);
}

void Animator::Apply(const Compiled& c) {
  if (channels_.empty()) return;
  Sample(c, current_, from_);
  if (next_.state >= 0) {
    Sample(c, next_, to_);
    float w = blendDuration_ > 0 ? Mathf::Clamp01(blendTime_ / blendDuration_) : 1.0f;
    // A value only one side provides is taken at full strength; only values both provide are
    // mixed, so 2 and 6 at weight 0.25 give 3. If neither does, NaN remains and nothing is
    // written.
    for (size_t i = 0; i < from_.size(); ++i) {
      if (std::isnan(from_[i]))
        from_[i] = to_[i];
      else if (!std::isnan(to_[i]))
        from_[i] += (to_[i] - from_[i]) * w;
    }
  }
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!std::isnan(from_[i]) && channels_[i].Alive()) channels_[i].Write(from_[i]);
}

}  // namespace Engine
