/*
 * Implements the shared helpers as stateless static functions. Deferred actions become routines
 * started on the host component, which then controls whether they get to run. The scene-object
 * helpers walk the hierarchy through Child and ChildCount and hand back non-owning pointers. The
 * internet check is itself a routine that polls a ping once per frame.
 */
#include "core/tools/Tools.h"

#include <algorithm>
#include <deque>
#include <exception>

#include "engine/routines/Awaiters.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "platform/net/Network.h"

namespace Plovex::Common {

namespace {
// The action is a by-value parameter, so it lives in the coroutine's own frame and survives the
// wait after the caller has returned.
Engine::Task<> NextFrameRoutine(Engine::InlineAction action) {
  co_await Engine::NextFrame();
  action();
}

Engine::Task<> TimerRoutine(double seconds, Engine::InlineAction action) {
  co_await Engine::WaitForSecondsRealtime(seconds);
  action();
}
}  // namespace

void Tools::NextFrame(Engine::Component& host, Engine::InlineAction action) {
  host.StartRoutine(NextFrameRoutine(std::move(action)), Engine::RoutineLifetime::WhileHostActive);
}

void Tools::StartTimer(Engine::Component& host, float seconds, Engine::InlineAction action) {
  // Tested before the delay, so an inactive host drops the action even when seconds is 0.
  if (!host.Owner().ActiveInHierarchy()) return;
  if (seconds <= 0) {
    action();
    return;
  }
  host.StartRoutine(TimerRoutine(seconds, std::move(action)), Engine::RoutineLifetime::WhileHostActive);
}

int Tools::RandomIndexByWeights(size_t count, const std::vector<float>& weights) {
  if (count != weights.size()) throw std::invalid_argument("Illegal size for weights array");
  float sum = 0;
  for (float w : weights) sum += w;
  // The draw falls on a line made of the weights laid end to end. With weights {1, 3} the sum is
  // 4; a draw of 2.5 misses 0..1, s becomes 1, and 2.5 lies within 1..4, so index 1 is returned.
  float r = Engine::Random::Range(0.0f, sum);
  float s = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (r > s && r < s + weights[i]) return static_cast<int>(i);
    s += weights[i];
  }
  // With an empty list this is -1, which RandomItemByWeights turns into an exception.
  return static_cast<int>(count) - 1;
}

std::vector<Engine::SceneObject*> Tools::GetChildren(Engine::SceneObject& parent) {
  std::vector<Engine::SceneObject*> out;
  out.reserve(parent.ChildCount());
  for (size_t i = 0; i < parent.ChildCount(); ++i) out.push_back(parent.Child(i));
  return out;
}

void Tools::DestroyChildren(Engine::SceneObject& parent) {
  // Loops over a copied list, so children leaving the parent during the loop cannot shift the
  // indexes.
  for (Engine::SceneObject* child : GetChildren(parent)) Engine::Destroy(child);
}

namespace {
void CollectTagged(Engine::SceneObject& o, const std::string& tag, std::vector<Engine::SceneObject*>& out) {
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    Engine::SceneObject* c = o.Child(i);
    if (c->CompareTag(tag)) out.push_back(c);
    // Descends below matches too, so tagged objects nested in one another are all collected, the
    // outer one first.
    CollectTagged(*c, tag, out);
  }
}
}  // namespace

std::vector<Engine::SceneObject*> Tools::FindChildrenWithTag(Engine::SceneObject& root, const std::string& tag) {
  std::vector<Engine::SceneObject*> out;
  CollectTagged(root, tag, out);
  return out;
}

// The queue makes the shallowest match win; among equals in depth, the earlier in child order.
// Returns null when no name matches.
Engine::SceneObject* Tools::FindDeepChild(Engine::SceneObject& parent, const std::string& name) {
  std::deque<Engine::SceneObject*> queue{&parent};
  while (!queue.empty()) {
    Engine::SceneObject* o = queue.front();
    queue.pop_front();
    if (o->Name() == name) return o;
    for (size_t i = 0; i < o->ChildCount(); ++i) queue.push_back(o->Child(i));
  }
  return nullptr;
}

void Tools::SetSame(Engine::Transform& target, const Engine::Transform& original, bool withScale) {
  target.SetPositionAndRotation(original.Position(), original.Rotation());
  if (withScale) target.SetLocalScale(original.LocalScale());
}

namespace {
template <class GetPosition, class List>
Engine::Vector3 Center(const List& objects, bool nullifyY, GetPosition position) {
  // Avoids dividing by a count of zero. Otherwise heights 2 and 6 average to 4, or to 0 with
  // nullifyY.
  if (objects.empty()) return Engine::Vector3::Zero();
  Engine::Vector3 sum;
  for (auto* o : objects) sum += position(o);
  if (nullifyY) sum.y = 0;
  return sum / static_cast<float>(objects.size());
}
}  // namespace

Engine::Vector3 Tools::GetCenterPoint(const std::vector<Engine::Transform*>& objects, bool nullifyY) {
  return Center(objects, nullifyY, [](Engine::Transform* t) { return t->Position(); });
}

Engine::Vector3 Tools::GetCenterPoint(const std::vector<Engine::SceneObject*>& objects, bool nullifyY) {
  return Center(objects, nullifyY, [](Engine::SceneObject* o) { return o->GetTransform().Position(); });
}

Engine::Vector3 Tools::Parabola(const Engine::Vector3& start, const Engine::Vector3& end, float height, float t) {
  Engine::Vector3 mid = Engine::Vector3::LerpUnclamped(start, end, t);
  // The added term is 4 * height * t * (1 - t): zero at both ends and exactly height at t = 0.5.
  // With height 2 it gives 1.5 at t = 0.25. Since t is not clamped, the curve continues past
  // either end.
  float y = Engine::Mathf::LerpUnclamped(start.y, end.y, t) + 4.0f * height * t - 4.0f * height * t * t;
  return {mid.x, y, mid.z};
}

void Tools::Reverse(std::string& text) { std::reverse(text.begin(), text.end()); }

Engine::Task<bool> Tools::CheckInternet() {
  bool answered = false;
  try {
    if (!Platform::Network::IsInternetReachable()) co_return false;
    std::unique_ptr<Platform::PingOperation> ping = Platform::Network::StartPing();
    float elapsed = 0;
    while (!ping->IsDone() && elapsed < 5.0f) {
      co_await Engine::NextFrame();
      // Unscaled time keeps the 5-second limit running while the game is paused at time scale 0.
      elapsed += Engine::Time::UnscaledDeltaTime();
    }
    answered = ping->IsDone() && ping->Answered();
  } catch (const std::exception&) {
    answered = false;
  }
  co_return answered;
}

}  // namespace Plovex::Common
