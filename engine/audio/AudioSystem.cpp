#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Assert.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
AudioSystem* current = nullptr;
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : runtime_(runtime), backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
  CORVANS_ASSERT(current == nullptr, "only one audio system may be installed at a time");
  sources_.reserve(64);
  backend_->SetMasterVolume(AudioListener::MasterVolume());
  runtime_.AddSystem(FramePhase::Render, this);
  current = this;
}

AudioSystem::~AudioSystem() {
  // The runtime may already be gone when the owner drops it last.
  if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
  for (AudioSource* s : sources_)
    s->ForgetVoices();
  current = nullptr;
}

AudioSystem* AudioSystem::Current() {
  return current;
}

void AudioSystem::AddSource(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source) {
  std::erase(sources_, source);
}

void AudioSystem::OnFrame(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  backend_->Advance(Time::state().unscaledDeltaTime);
  for (AudioSource* s : sources_)
    s->SyncVoices(*backend_);
}

}  // namespace Engine
