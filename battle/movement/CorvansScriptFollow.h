#pragma once
// The main camera's follower in normal missions: it keeps its offset to the followed object on
// the axes Direction enables, easing by SmoothSpeed each frame, starting 1 s after the level
// was loaded, and never goes below the level's bottom border (the lower z edge of the level's
// "BottomCollider").
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsLevel.h"
#include "core/tools/PlovexLogger.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Movement {

class CorvansScriptFollow : public Plovex::Controllers::SignalReceiver, public Plovex::Common::IReceive<SignalLevelLoaded> {
 public:
  Engine::Ref<Engine::SceneObject> GO;
  Engine::Vector3 Direction;  // a component above 0 follows that axis
  float SmoothSpeed = 0.1f;            // fraction of the way per frame
  float zOffset = 1;

  static void Describe(Engine::TypeBuilder<CorvansScriptFollow>& t);

  // Jumps at once to where following `position` leads.
  void ForceMove(const Engine::Vector3& position);
  void HandleSignal(const SignalLevelLoaded& signal) override;
  float BorderBottom() const { return borderBottom; }
  const Engine::Vector3& Dif() const { return dif; }

  void Awake() override;
  void LateUpdate() override;

 private:
  Engine::Vector3 Target(const Engine::Vector3& followed) const;

  Engine::Vector3 dif;
  // No border until a level names one.
  float borderBottom = -1e30f;
  double levelLoadedAt = -1;  // real time of SignalLevelLoaded
  Plovex::Common::PlovexLogger logger{"[CorvansScriptFollow]", false};
};

}  // namespace Corvans::Movement
