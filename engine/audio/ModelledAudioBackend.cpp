#include "engine/audio/ModelledAudioBackend.h"

namespace Engine {

ModelledAudioBackend::ModelledAudioBackend(std::unique_ptr<AudioBackend> device)
    : device_(std::move(device)), pairs_(SilentAudioBackend::kDefaultVoices) {}

ModelledAudioBackend::Pair* ModelledAudioBackend::Find(VoiceId model) {
  for (Pair& p : pairs_)
    if (p.model == model) return &p;
  return nullptr;
}

VoiceId ModelledAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
  const VoiceId id = model_.Play(clip, settings);
  if (id == 0) return 0;
  // The model took a voice that was still playing: so does the device.
  for (Pair& p : pairs_) {
    if (p.model == 0 || model_.IsPlaying(p.model)) continue;
    device_->Stop(p.device);
    p = Pair{};
  }
  if (Pair* free = Find(0)) *free = {id, device_->Play(clip, settings)};
  return id;
}

void ModelledAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
  model_.Change(voice, settings);
  if (Pair* p = Find(voice)) device_->Change(p->device, settings);
}

void ModelledAudioBackend::Stop(VoiceId voice) {
  model_.Stop(voice);
  if (Pair* p = voice != 0 ? Find(voice) : nullptr) {
    device_->Stop(p->device);
    *p = Pair{};
  }
}

void ModelledAudioBackend::SetMasterVolume(float volume) {
  model_.SetMasterVolume(volume);
  device_->SetMasterVolume(volume);
}

void ModelledAudioBackend::Advance(double seconds) {
  model_.Advance(seconds);
  device_->Advance(seconds);
  // Voices the model ended by themselves leave the device to finish what it is playing.
  for (Pair& p : pairs_)
    if (p.model != 0 && !model_.IsPlaying(p.model)) p = Pair{};
}

}  // namespace Engine
