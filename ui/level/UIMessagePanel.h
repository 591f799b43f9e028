#pragma once
// The radio message panel: messages queue up and show one at a time. A message stays
// ShowTime seconds (10 when not positive), or 3 s once another one waits behind it; hiding
// takes 1.5 s (the panel's "show" animation), then the next message comes. Waits are real
// time, so messages come and go while the game is paused.
#include <cstdint>
#include <deque>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "engine/routines/Task.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class AudioSource;
template <class T>
class TypeBuilder;
namespace UI {
class Image;
class Sprite;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::UI {

class UIMessagePanel : public Plovex::Controllers::SignalReceiver,
                       public Plovex::Common::IReceive<SignalUIShowMessage>,
                       public Plovex::Common::IReceive<SignalUIHideMessage> {
 public:
  static constexpr float kDefaultShowTime = 10;
  static constexpr float kCutTime = 3;  // a message waits behind: the current one goes after this
  static constexpr float kHideTime = 1.5f;
  static constexpr float kStartDelay = 1.5f;

  bool ShowOnStart = false;
  Engine::Ref<Engine::UI::Image> ImageRadio;
  Engine::Ref<Engine::UI::Text> TextMessage;
  Engine::AssetRef<Engine::UI::Sprite> DefaultRadioSprite;
  Engine::AssetRef<Engine::UI::Sprite> IconMissionComplete;

  static void Describe(Engine::TypeBuilder<UIMessagePanel>& t);
  void Awake() override;
  void Start() override;
  void OnDisabled() override;
  void HandleSignal(const SignalUIShowMessage& signal) override;
  void HandleSignal(const SignalUIHideMessage& signal) override;

  bool IsShowing() const { return isShowing; }
  size_t Queued() const { return messages.size(); }

 private:
  void TryShow();
  void ShowNext();
  void CutCurrent();
  Engine::Task<> HideAfter(float seconds, uint64_t serial);
  Engine::Task<> Hide(uint64_t serial);

  Plovex::Common::PlovexLogger logger{"UIMessagePanel", true};
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::AudioSource> audioSource;
  std::deque<SignalUIShowMessage> messages;
  bool isShowing = false;
  bool hiding = false;
  uint64_t serial = 0;     // of the message on screen
  uint64_t cutSerial = 0;  // the message whose cut is already on its way
};

}  // namespace Corvans::UI
