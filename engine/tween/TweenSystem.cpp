/*
 * Advances tweens each frame, from creation through start, blending and writing to their release,
 * in reused slots told apart by generation. Create fills a slot and appends an entry to the active
 * list; OnFrame passes live entries to Step, which calls Start once the delay is over, then
 * ApplyAt, and Finish at the end. Release frees the slot at once but leaves its entry in the list
 * until OnFrame sweeps it, so loops over the list compare generations. Callbacks may create or end
 * tweens during a loop, so loops that can run them fix their count first and work on copied
 * entries.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenPath.h"

namespace Engine {

namespace {
// Set by the constructor and cleared by the destructor; handles reach the system through it and
// turn inert once it is null.
TweenSystem* current = nullptr;
// Process-wide, so a handle never matches a later tween, even of another system.
uint32_t lastGeneration = 0;
constexpr uint8_t kAllChannels = 0xF;
constexpr size_t kPathRoom = 16;

uint32_t NextGeneration() {
  // Generation 0 marks a handle without a tween, so the counter skips it when it wraps around.
  if (++lastGeneration == 0) ++lastGeneration;
  return lastGeneration;
}

Vector3 AsVector(const float* v) {
  return {v[0], v[1], v[2]};
}
Quaternion AsQuaternion(const float* v) {
  return {v[0], v[1], v[2], v[3]};
}
void Store(const Vector3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
void Store(const Quaternion& q, float* out) {
  out[0] = q.x;
  out[1] = q.y;
  out[2] = q.z;
  out[3] = q.w;
}

// The scene object behind an object: itself, or the owner of a component; null for anything else,
// which then belongs to no scene.
const SceneObject* OwnerOf(const Object* o) {
  if (auto* so = dynamic_cast<const SceneObject*>(o)) return so;
  if (auto* c = dynamic_cast<const Component*>(o)) return &c->Owner();
  return nullptr;
}
}  // namespace

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {
  CORVANS_ASSERT(current == nullptr, "only one tween system may exist at a time");
  current = this;
  runtime_.AddSystem(FramePhase::Tweens, this);
}

TweenSystem::~TweenSystem() {
  runtime_.RemoveSystem(this);
  current = nullptr;
}

TweenSystem* TweenSystem::Current() {
  return current;
}

TweenSystem& TweenSystem::Require() {
  CORVANS_ASSERT(current != nullptr,
                 "no tween system: create an Engine::TweenSystem for the runtime before starting tweens");
  return *current;
}

// Takes the most recently freed slot, or adds one. The caller gets the slot through `data` to fill
// in the property, motion and end value, which are still at their defaults here.
Tween TweenSystem::Create(TweenData*& data, TweenTarget target) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    TweenData& fresh = slots_.emplace_back();
    // Room for the paths of usual punches and shakes (vibrato 10 for up to 1.5 s), so that
    // starting one in a reused slot allocates nothing.
    fresh.points.reserve(kPathRoom);
    fresh.ends.reserve(kPathRoom);
  }
  TweenData& d = slots_[index];
  // Back to defaults, keeping the path buffers' capacity.
  std::vector<Vector3> points = std::move(d.points);
  std::vector<float> ends = std::move(d.ends);
  d = TweenData();
  d.points = std::move(points);
  d.points.clear();
  d.ends = std::move(ends);
  d.ends.clear();
  d.index = index;
  // The new number makes handles and list entries of the slot's previous tween stop matching.
  d.generation = NextGeneration();
  d.alive = true;
  d.target = target;
  active_.push_back({index, d.generation, target});
  data = &d;
  return Tween(index, d.generation);
}

// The target is held twice, in the slot and in the list entry that ForTarget filters by, so both
// must change together.
void TweenSystem::Retarget(TweenData& d, TweenTarget target) {
  d.target = target;
  for (Entry& e : active_)
    if (e.index == d.index && e.generation == d.generation) e.target = target;
}

// Besides looking up the slot, this releases a tween whose object or link is gone, so even a query
// on a handle can end it.
TweenData* TweenSystem::Find(uint32_t index, uint32_t generation) {
  if (generation == 0 || index >= slots_.size()) return nullptr;
  TweenData& d = slots_[index];
  if (!d.alive || d.generation != generation) return nullptr;
  if (!Alive(d)) {
    Release(d);
    return nullptr;
  }
  return &d;
}

// Read and Write use the object, field or material without checking, so this must hold before
// either is called.
bool TweenSystem::Alive(const TweenData& d) const {
  if (d.linked && !d.link) return false;
  switch (d.property) {
    case TweenProperty::Position:
    case TweenProperty::LocalPosition:
    case TweenProperty::LocalScale:
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation:
      return static_cast<bool>(d.object);
    case TweenProperty::Field:
      return d.field.Alive();
    case TweenProperty::MaterialColor:
    case TweenProperty::MaterialFloat:
      return d.material != nullptr;
    case TweenProperty::Custom:
      // A callable tween has nothing of its own to watch; only its link, tested above, can end it.
      return true;
  }
  return false;
}

// A link into the persistent scene is enough by itself. Otherwise the animated object or field
// decides, and material and callable tweens, having neither, do not survive.
bool TweenSystem::Survives(const TweenData& d) const {
  const Scene* persistent = &runtime_.PersistentScene();
  auto inPersistent = [persistent](const Object* o) {
    const SceneObject* owner = o ? OwnerOf(o) : nullptr;
    return owner != nullptr && owner->GetScene() == persistent;
  };
  if (d.linked && inPersistent(d.link.Get())) return true;
  if (d.object) return inPersistent(d.object.Get());
  if (d.field.Alive()) return inPersistent(d.field.Target());
  return false;
}

void TweenSystem::OnFrame(FramePhase) {
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  // Tweens started by completion callbacks are appended and first run next frame.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy, because a callback run by Step may append to the list and move its elements.
    Entry e = active_[i];
    TweenData& d = slots_[e.index];
    // An earlier callback in this loop may have ended this tween and reused its slot; the
    // generation then differs, and the slot's new entry lies beyond n.
    if (d.alive && d.generation == e.generation) Step(d, d.unscaled ? unscaled : scaled);
  }
  // Entries are removed here and not in Release, so positions stay valid for a loop that is still
  // running.
  std::erase_if(active_, [this](const Entry& e) {
    const TweenData& d = slots_[e.index];
    return !d.alive || d.generation != e.generation;
  });
}

void TweenSystem::OnSceneUnloaded(Scene&) {
  for (const Entry& e : active_) {
    TweenData& d = slots_[e.index];
    // These tweens are released without their completion callback.
    if (d.alive && d.generation == e.generation && (!Alive(d) || !Survives(d))) Release(d);
  }
}

void TweenSystem::Step(TweenData& d, float dt) {
  if (!Alive(d)) {
    Release(d);
    return;
  }
  // Returning before the time is added freezes a paused tween, including one still in its delay.
  if (d.paused) return;
  d.elapsed += dt;
  if (d.elapsed < d.delay) return;
  if (!d.started) Start(d);
  // Time past the delay counts: with a delay of 0.5 and 0.52 elapsed, the tween starts 0.02 s in.
  const double t = d.elapsed - d.delay;
  // Keeps a zero duration away from the divisions below. A finite tween finishes at once; an
  // endless one holds its end position.
  if (d.duration <= 0) {
    if (d.loops >= 0)
      Finish(d);
    else
      ApplyAt(d, 1.0f);
    return;
  }
  if (d.loops >= 0 && t >= static_cast<double>(d.duration) * d.loops) {
    Finish(d);
    return;
  }
  // With a duration of 0.5 and t = 0.7, one loop has been played and f is 0.4. For Yoyo that
  // second loop runs backwards, so the position is 0.6.
  const double played = std::floor(t / d.duration);
  const float f = static_cast<float>((t - played * d.duration) / d.duration);
  const bool backward = d.loopType == LoopType::Yoyo && std::fmod(played, 2.0) == 1.0;
  ApplyAt(d, backward ? 1.0f - f : f);
}

void TweenSystem::Start(TweenData& d) {
  d.started = true;
  // Read only now, so changes made to the value during the delay are taken into account.
  Read(d, d.from);
  switch (d.motion) {
    case TweenMotion::LookAt: {
      Vector3 dir = d.lookAt - d.object->GetTransform().Position();
      // A point within about 1e-6 of the object gives no usable direction, so the start rotation
      // serves as the end and the object does not turn.
      Quaternion to =
          dir.SqrMagnitude() > 1e-12f ? Quaternion::LookRotation(dir, d.up) : AsQuaternion(d.from);
      Store(to, d.to);
      break;
    }
    case TweenMotion::Punch:
      // The path is built in the slot's own vectors, whose capacity Create carries over from
      // earlier tweens.
      TweenPath::Punch(d.strength, d.duration, d.vibrato, d.elasticity, d.points, d.ends);
      break;
    case TweenMotion::Shake:
      // A shake has a single strength, carried in x.
      TweenPath::Shake(d.strength.x, d.duration, d.vibrato, d.randomness, d.fadeOut, d.points, d.ends);
      break;
    case TweenMotion::Lerp:
    case TweenMotion::Slerp:
      break;
  }
}

// Computes the value at a position within one loop, 0 being the start and 1 the end, and writes
// it. It changes no timing, so Step and Finish can both use it.
void TweenSystem::ApplyAt(TweenData& d, float position) {
  float out[4] = {};
  switch (d.motion) {
    case TweenMotion::Lerp: {
      // Weighted this way the ends are exact: a finished tween sits on its end value.
      float e = Easing::Evaluate(d.ease, position);
      for (int c = 0; c < d.channels; ++c)
        out[c] = d.from[c] * (1.0f - e) + d.to[c] * e;
      break;
    }
    case TweenMotion::Slerp:
    case TweenMotion::LookAt: {
      float e = Easing::Evaluate(d.ease, position);
      // At the exact ends the stored rotation is copied, so slerp rounding cannot shift where the
      // tween starts or lands.
      const float* exact = e == 0.0f ? d.from : (e == 1.0f ? d.to : nullptr);
      if (exact)
        std::copy(exact, exact + 4, out);
      else
        Store(Quaternion::SlerpUnclamped(AsQuaternion(d.from), AsQuaternion(d.to), e), out);
      break;
    }
    case TweenMotion::Punch:
    case TweenMotion::Shake:
      // The offset is added to the stored start value, not to the current one, so steps do not
      // accumulate and the path's zero end restores the start.
      Store(AsVector(d.from) + TweenPath::Sample(d.points, d.ends, d.ease, position), out);
      break;
  }
  Write(d, out);
}

void TweenSystem::Finish(TweenData& d) {
  const uint32_t generation = d.generation;
  // A tween completed during its delay has no start value or path yet, and ApplyAt needs them.
  if (!d.started) Start(d);
  // An even number of Yoyo loops ends on a backward one: 2 loops finish at the start value, 3 at
  // the end value.
  const bool backward = d.loopType == LoopType::Yoyo && d.loops > 0 && (d.loops - 1) % 2 == 1;
  ApplyAt(d, backward ? 0.0f : 1.0f);
  if (!d.alive || d.generation != generation) return;  // a custom setter killed it
  // Moved out before Release clears it. The slot is free by the time the callback runs, so the
  // callback sees the tween as ended and may start another in the same slot.
  std::function<void()> callback = std::move(d.onComplete);
  Release(d);
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    // Logged here so that one throwing callback does not stop the remaining tweens of the frame.
    Log::Exception(std::string("tween completion callback: ") + e.what());
  }
}

void TweenSystem::Release(TweenData& d) {
  // Freeing a slot twice would put its index in the free list twice and hand one slot to two
  // tweens.
  if (!d.alive) return;
  d.alive = false;
  // References and callables are dropped now, not at the slot's next use, so a finished tween
  // keeps no material or captured object alive.
  d.object.Reset();
  d.field = ComponentField();
  d.material.reset();
  d.get = nullptr;
  d.set = nullptr;
  d.link.Reset();
  d.onComplete = nullptr;
  free_.push_back(d.index);
}

// An endless tween has no end to jump to, so it is released without its callback even when
// `complete` is set.
void TweenSystem::Kill(TweenData& d, bool complete) {
  if (complete && d.loops >= 0)
    Finish(d);
  else
    Release(d);
}

bool TweenSystem::Complete(TweenData& d) {
  if (d.loops < 0) return false;
  Finish(d);
  return true;
}

// Calls f on the target's live tweens and counts those for which it returns true. Tweens added by
// callbacks inside f are not visited, so a completion that starts a new tween on the same target
// cannot keep the loop going.
template <class F>
int TweenSystem::ForTarget(TweenTarget target, F&& f) {
  int count = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry e = active_[i];
    if (!(e.target == target)) continue;
    TweenData& d = slots_[e.index];
    if (!d.alive || d.generation != e.generation) continue;
    if (!Alive(d)) {
      Release(d);
      continue;
    }
    if (f(d)) ++count;
  }
  return count;
}

int TweenSystem::Kill(TweenTarget target, bool complete) {
  // An empty target selects nothing, rather than the tweens created without one.
  if (!target) return 0;
  return ForTarget(target, [this, complete](TweenData& d) {
    Kill(d, complete);
    return true;
  });
}

int TweenSystem::Complete(TweenTarget target) {
  if (!target) return 0;
  // Endless tweens return false here, so they keep running and are not counted.
  return ForTarget(target, [this](TweenData& d) { return Complete(d); });
}

bool TweenSystem::IsTweening(TweenTarget target) {
  if (!target) return false;
  return ForTarget(target, [](TweenData&) { return true; }) > 0;
}

int TweenSystem::KillAll(bool complete) {
  int count = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry e = active_[i];
    TweenData& d = slots_[e.index];
    if (!d.alive || d.generation != e.generation) continue;
    // Completing reads and writes the object, so a tween whose object is gone is only released,
    // though still counted.
    Kill(d, complete && Alive(d));
    ++count;
  }
  return count;
}

size_t TweenSystem::ActiveCount() {
  size_t count = 0;
  // Paused and delayed tweens count too. Dead ones are skipped but not released here.
  for (const Entry& e : active_) {
    TweenData& d = slots_[e.index];
    if (d.alive && d.generation == e.generation && Alive(d)) ++count;
  }
  return count;
}

// `out` must have room for four floats; values with fewer channels fill only the first ones.
void TweenSystem::Read(const TweenData& d, float* out) const {
  switch (d.property) {
    case TweenProperty::Position:
      Store(d.object->GetTransform().Position(), out);
      break;
    case TweenProperty::LocalPosition:
      Store(d.object->GetTransform().LocalPosition(), out);
      break;
    case TweenProperty::LocalScale:
      Store(d.object->GetTransform().LocalScale(), out);
      break;
    case TweenProperty::Rotation:
      Store(d.object->GetTransform().Rotation(), out);
      break;
    case TweenProperty::LocalRotation:
      Store(d.object->GetTransform().LocalRotation(), out);
      break;
    case TweenProperty::Field:
      d.field.ReadAll(out);
      break;
    case TweenProperty::MaterialColor: {
      Color c = d.material->GetColor(d.propertyId);
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = c.a;
      break;
    }
    case TweenProperty::MaterialFloat:
      out[0] = d.material->GetFloat(d.propertyId);
      break;
    case TweenProperty::Custom:
      d.get(out);
      break;
  }
}

void TweenSystem::Write(TweenData& d, const float* in) {
  float v[4] = {in[0], in[1], in[2], in[3]};
  if (d.mask != kAllChannels) {
    // The channels outside the mask are read anew on each write, so whatever else changes them is
    // kept. With mask 0x8, channels 0 to 2 come from the current value and channel 3 from the
    // tween.
    float now[4] = {};
    Read(d, now);
    for (int c = 0; c < 4; ++c)
      if (!(d.mask & (1u << c))) v[c] = now[c];
  }
  switch (d.property) {
    case TweenProperty::Position:
      d.object->GetTransform().SetPosition(AsVector(v));
      break;
    case TweenProperty::LocalPosition:
      d.object->GetTransform().SetLocalPosition(AsVector(v));
      break;
    case TweenProperty::LocalScale:
      d.object->GetTransform().SetLocalScale(AsVector(v));
      break;
    case TweenProperty::Rotation:
      // Blending can leave the quaternion slightly off unit length, which a rotation needs.
      d.object->GetTransform().SetRotation(AsQuaternion(v).Normalized());
      break;
    case TweenProperty::LocalRotation:
      d.object->GetTransform().SetLocalRotation(AsQuaternion(v).Normalized());
      break;
    case TweenProperty::Field:
      d.field.WriteAll(v);
      break;
    case TweenProperty::MaterialColor:
      d.material->SetColor(d.propertyId, Color(v[0], v[1], v[2], v[3]));
      break;
    case TweenProperty::MaterialFloat:
      d.material->SetFloat(d.propertyId, v[0]);
      break;
    case TweenProperty::Custom:
      // The setter may kill this very tween, so the slot is not used here afterwards and Finish
      // checks it again.
      d.set(v);
      break;
  }
}

}  // namespace Engine
