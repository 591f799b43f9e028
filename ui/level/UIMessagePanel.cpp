/*
 * Runs the message queue as a loop: a signal adds a message, TryShow starts ShowNext when the
 * panel is free, and HideAfter and Hide take the message away and call ShowNext for the following
 * one. Several timers can be running for one message, so each carries the serial it was started
 * for, and Hide ignores the late ones.
 */
#include "ui/level/UIMessagePanel.h"

#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/routines/Awaiters.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/sound/SoundController.h"
#include "ui/common/TextFormat.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

void UIMessagePanel::Describe(Engine::TypeBuilder<UIMessagePanel>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("ShowOnStart", &UIMessagePanel::ShowOnStart)
      .Field("ImageRadio", &UIMessagePanel::ImageRadio)
      .Field("TextMessage", &UIMessagePanel::TextMessage)
      .Field("DefaultRadioSprite", &UIMessagePanel::DefaultRadioSprite)
      .Field("IconMissionComplete", &UIMessagePanel::IconMissionComplete);
}

void UIMessagePanel::Awake() {
  animator = Owner().GetComponent<Engine::Animator>();
  audioSource = Owner().GetComponent<Engine::AudioSource>();
}

void UIMessagePanel::Start() {
  if (ShowOnStart) Plovex::Common::Tools::StartTimer(*this, kStartDelay, [this] { TryShow(); });
}

void UIMessagePanel::OnDisabled() {
  // The routines died with the disable; the panel starts over hidden when enabled again.
  isShowing = false;
  // Hide can no longer clear this after its wait; left true, it would make every later Hide return
  // early.
  hiding = false;
  if (Engine::Animator* a = animator.Get()) a->SetBool("show", false);
}

void UIMessagePanel::HandleSignal(const SignalUIShowMessage& signal) {
  messages.push_back(signal);
  TryShow();
}

void UIMessagePanel::HandleSignal(const SignalUIHideMessage&) {
  logger.LogDebug("RECEIVE SIGNAL SignalUIHideMessage");
  if (isShowing && IsActiveAndEnabled()) StartRoutine(Hide(serial));
}

void UIMessagePanel::TryShow() {
  // A message that arrives while the panel is inactive stays in the queue.
  if (!IsActiveAndEnabled()) return;
  if (isShowing) {
    if (!messages.empty()) CutCurrent();
    return;
  }
  if (messages.empty()) return;
  ShowNext();
}

void UIMessagePanel::CutCurrent() {
  // One cut per message, however many queue up behind it. It counts from now: if a second message
  // arrives 4 s into a 10 s one, the first starts hiding at 7 s, and its own timer then finds
  // nothing to do. Serials start at 1, so the initial cutSerial of 0 matches no message.
  if (hiding || cutSerial == serial) return;
  cutSerial = serial;
  StartRoutine(HideAfter(kCutTime, serial));
}

void UIMessagePanel::ShowNext() {
  isShowing = true;
  // Must change before the timer below starts, because the timer is tied to this value.
  ++serial;
  SignalUIShowMessage message = std::move(messages.front());
  messages.pop_front();
  if (Engine::UI::Text* text = TextMessage.Get())
    text->SetText(message.Localized ? message.Message : Localized(message.Message));
  if (Engine::UI::Image* image = ImageRadio.Get())
    image->Sprite = message.MissionComplete ? IconMissionComplete : DefaultRadioSprite;
  if (Engine::AudioSource* source = audioSource.Get()) source->Play();
  if (Controllers::SoundController* sounds = Sounds()) {
    sounds->PlayUiDialog();
    sounds->PlayTaptic(Configs::TapticTypes::Medium);
  }
  if (Engine::Animator* a = animator.Get()) a->SetBool("show", true);
  StartRoutine(HideAfter(message.ShowTime <= 0 ? kDefaultShowTime : message.ShowTime, serial));
  // With more messages already waiting, the cut starts together with the message.
  if (!messages.empty()) CutCurrent();
}

Engine::Task<> UIMessagePanel::HideAfter(float seconds, uint64_t forSerial) {
  co_await Engine::WaitForSecondsRealtime(seconds);
  co_await Hide(forSerial);
}

// Only the message it was started for: a wait that outlived its message does nothing.
Engine::Task<> UIMessagePanel::Hide(uint64_t forSerial) {
  if (!isShowing || hiding || forSerial != serial) co_return;
  hiding = true;
  if (Engine::Animator* a = animator.Get()) a->SetBool("show", false);
  co_await Engine::WaitForSecondsRealtime(kHideTime);
  hiding = false;
  isShowing = false;
  if (!messages.empty()) ShowNext();
}

}  // namespace Corvans::UI
