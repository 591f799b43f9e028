/*
 * Passes each overridden call to the silent backend, then appends it to a list in call order.
 * Voice ids and playing state are therefore the silent backend's own; Advance and IsPlaying leave
 * no entry.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace Engine {

VoiceId RecordingAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip,
                                    const VoiceSettings& settings) {
  // The base goes first because the entry records the id it returns.
  VoiceId id = SilentAudioBackend::Play(clip, settings);
  calls_.push_back({CallType::Play, id, clip ? clip->Name() : std::string(), settings, 0});
  return id;
}

void RecordingAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
  SilentAudioBackend::Change(voice, settings);
  // Recorded whether or not the id still names a voice.
  calls_.push_back({CallType::Change, voice, {}, settings, 0});
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  SilentAudioBackend::Stop(voice);
  calls_.push_back({CallType::Stop, voice, {}, {}, 0});
}

void RecordingAudioBackend::SetMasterVolume(float volume) {
  SilentAudioBackend::SetMasterVolume(volume);
  calls_.push_back({CallType::MasterVolume, 0, {}, {}, volume});
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::CallsOf(CallType type) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.type == type) out.push_back(c);
  return out;
}

}  // namespace Engine
