#pragma once
// The level's intro: a cover while the level sets itself up, then the mission's name (and its
// boss) with a go button on campaign levels from level 1 on; the tutorial and bonus levels
// close it by themselves. Closing it starts the level (SignalUILoadingScreenClosed). The cover
// comes back when the level is left, while the next scene loads.
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/tools/PlovexLogger.h"
#include "engine/routines/Task.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::UI {

struct SignalUIShowLoadingScreen;

class UILoadingScreen : public Plovex::Controllers::SignalReceiver,
                        public Plovex::Common::IReceive<SignalUIShowLoadingScreen> {
 public:
  static constexpr float kCoverTime = 3;  // seconds of real time

  Engine::Ref<Engine::SceneObject> CommonLoadingScreen;
  Engine::Ref<Engine::SceneObject> Body;
  Engine::Ref<Engine::SceneObject> BodyPanelBoss;
  Engine::Ref<Engine::SceneObject> ButtonGo;
  Engine::Ref<Engine::UI::Text> TextMissionName;
  Engine::Ref<Engine::UI::Text> TextBossName;
  Engine::Ref<Engine::UI::Image> ImageBossIcon;

  static void Describe(Engine::TypeBuilder<UILoadingScreen>& t);
  void Awake() override;
  void Start() override;
  void HandleSignal(const SignalUIShowLoadingScreen& signal) override;
  // The go button.
  void OnClickGo();

  bool Closed() const { return closed; }

 private:
  Engine::Task<> Intro();

  Plovex::Common::PlovexLogger logger{"UILoadingScreen", true};
  bool mainLevel = false;
  bool closed = false;
};

}  // namespace Corvans::UI
