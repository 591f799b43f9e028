#pragma once
// Small helpers every part of the game leans on: deferred actions hosted by a component,
// random choices, scene-object utilities, vector helpers and the internet check.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/InlineAction.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Plovex::Common {

class Tools {
 public:
  // Deferred actions need only the host's object to be active: the host component may be
  // disabled (even inside its own OnDisable). They end unrun when the object leaves the
  // active hierarchy or the host is destroyed; disabling the host alone does not end them.
  // Starting one allocates nothing in steady state (the action is held inline).

  // Runs `action` once on the next frame. Refused with an error line when the object is
  // inactive.
  static void NextFrame(Engine::Component& host, Engine::InlineAction action);
  // Runs `action` once `seconds` of real time have passed (through any pause). Nothing at all
  // when the host's object is inactive; at once, inside the call, when seconds <= 0.
  static void StartTimer(Engine::Component& host, float seconds, Engine::InlineAction action);

  // True with probability `chance` (clamped to 0..1).
  static bool Chance(float chance) { return Engine::Random::Value() < Engine::Mathf::Clamp01(chance); }

  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) std::swap(list[i], list[Engine::Random::Range(0, count)]);
  }

  // An index drawn with the given weights; a draw on no interval (a boundary, or 0) gives
  // the last index. Throws std::invalid_argument when the counts differ.
  template <class T>
  static int RandomIndexByWeights(const std::vector<T>& list, const std::vector<float>& weights) {
    return RandomIndexByWeights(list.size(), weights);
  }
  static int RandomIndexByWeights(size_t count, const std::vector<float>& weights);
  template <class T>
  static const T& RandomItemByWeights(const std::vector<T>& list, const std::vector<float>& weights) {
    int i = RandomIndexByWeights(list, weights);
    if (i < 0) throw std::out_of_range("RandomItemByWeights of an empty list");
    return list[static_cast<size_t>(i)];
  }

  static std::vector<Engine::SceneObject*> GetChildren(Engine::SceneObject& parent);
  static void DestroyChildren(Engine::SceneObject& parent);
  // Every descendant (not the root) with the tag, inactive ones included, depth first.
  static std::vector<Engine::SceneObject*> FindChildrenWithTag(Engine::SceneObject& root, const std::string& tag);
  // Breadth first, starting with `parent` itself.
  static Engine::SceneObject* FindDeepChild(Engine::SceneObject& parent, const std::string& name);
  static void SetSame(Engine::Transform& target, const Engine::Transform& original, bool withScale);

  static Engine::Vector3 ChangeX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static Engine::Vector3 ChangeY(Engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static Engine::Vector3 ChangeZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  static Engine::Vector3 ToVector(float value) { return {value, value, value}; }
  static Engine::Vector3 GetCenterPoint(const std::vector<Engine::Transform*>& objects, bool nullifyY);
  static Engine::Vector3 GetCenterPoint(const std::vector<Engine::SceneObject*>& objects, bool nullifyY);
  static Engine::Vector3 Parabola(const Engine::Vector3& start, const Engine::Vector3& end, float height, float t);
  static void Reverse(std::string& text);

  // Whether the internet answers: false at once when the machine has no route out, else the
  // ping's answer within 5 seconds. Never raises.
  static Engine::Task<bool> CheckInternet();
};

}  // namespace Plovex::Common
