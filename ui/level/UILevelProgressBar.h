#pragma once
// The level's progress at the top of the game screen: one flag per enemy base (a captured
// base's flag is raised), a boss marker after a base with a boss, and, inside a base, the
// waves display (wave counter and the part of the wave already beaten). After the first boss
// fight signal it shows only the boss label for the rest of the level.
#include <string>
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "engine/data/Asset.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Text;
}
}  // namespace Engine

namespace UI {
class UIProgressBar;
}

namespace Corvans {
struct SignalUIUpdateProgressBar;
struct SignalUIUpdateWavesProgress;
struct SignalLeaveEnemyBase;
struct SignalBossFight;
}  // namespace Corvans

namespace Corvans::UI {

class UIItemSimple;

class UILevelProgressBar : public Plovex::Controllers::SignalReceiver,
                           public Plovex::Common::IReceive<SignalUIUpdateProgressBar>,
                           public Plovex::Common::IReceive<SignalUIUpdateWavesProgress>,
                           public Plovex::Common::IReceive<SignalLeaveEnemyBase>,
                           public Plovex::Common::IReceive<SignalBossFight> {
 public:
  float PunchAnimationScale = 0.2f;
  float PunchAnimationTime = 0.8f;  // seconds
  Engine::AssetRef<Engine::Template> TemplateItemSimpleBase;
  Engine::AssetRef<Engine::Template> TemplateItemEnemyBase;
  Engine::AssetRef<Engine::Template> TemplateItemBoss;
  Engine::Ref<Engine::SceneObject> ProgressLevels;
  Engine::Ref<Engine::SceneObject> ProgressWaves;
  Engine::Ref<Engine::SceneObject> BossLabel;
  Engine::Ref<Engine::UI::Text> TextWavesProgress;
  Engine::Ref<::UI::UIProgressBar> WaveProgress;
  // A copy shown in a dialog raises its newest flag when it opens (the game screen's bar
  // does it when the level controller asks).
  bool AnimateOnEnable = false;

  static void Describe(Engine::TypeBuilder<UILevelProgressBar>& t);
  void OnEnabled() override;
  void HandleSignal(const SignalUIUpdateProgressBar& signal) override;
  void HandleSignal(const SignalUIUpdateWavesProgress& signal) override;
  void HandleSignal(const SignalLeaveEnemyBase& signal) override;
  void HandleSignal(const SignalBossFight& signal) override;

  int FlagCount() const { return static_cast<int>(flags.size()); }
  bool BossFightMode() const { return bossFightMode; }

 private:
  void Refresh();
  void Rebuild(int count);
  void AnimateLastCapturedFlag();
  UIItemSimple* AddItem(const Engine::AssetRef<Engine::Template>& tmpl);

  int waves = -1;
  int lastCapturedFlag = -1;
  int enemyBasesCount = 0;
  std::vector<Engine::Ref<UIItemSimple>> flags;
  bool bossFightMode = false;
};

}  // namespace Corvans::UI
