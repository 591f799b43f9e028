/*
 * Keeps a fixed table of timed slots: Play fills one, Advance moves each busy slot through its
 * clip and clears it at the end. The other calls find their voice by its full id, so an id kept
 * after its voice ended or lost its slot has no effect, even when a newer sound is there. No
 * samples are read; only the clip's length matters.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

SilentAudioBackend::SilentAudioBackend(int voices)
    : voices_(static_cast<size_t>(std::clamp(voices, 1, static_cast<int>(kSlotMask) + 1))) {}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) {
  return const_cast<Voice*>(std::as_const(*this).Find(id));
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
  size_t slot = static_cast<size_t>(id & kSlotMask);
  if (id == 0 || slot >= voices_.size() || voices_[slot].id != id) return nullptr;
  return &voices_[slot];
}

SilentAudioBackend::Voice* SilentAudioBackend::FreeOrStolen() {
  Voice* oldest = nullptr;
  for (Voice& v : voices_) {
    if (v.id == 0) return &v;
    // The serial fills the bits above the slot, so the smaller id started earlier whatever slots
    // are compared.
    if (!v.settings.loop && (oldest == nullptr || v.id < oldest->id)) oldest = &v;
  }
  return oldest;
}

VoiceId SilentAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip,
                                 const VoiceSettings& settings) {
  // A zero length would turn the loop wrap in Advance into NaN.
  if (clip == nullptr || clip->Length() <= 0) return 0;
  Voice* v = FreeOrStolen();
  if (v == nullptr) {
    if (!warnedFull_) Log::Warning("audio: every voice is playing a loop; a sound was dropped");
    warnedFull_ = true;
    return 0;
  }
  // Serial 3 in slot 2 gives 3 * 65536 + 2 = 196610; serials start at 1, so slot 0 does not yield
  // the free mark 0.
  v->id = nextSerial_++ << kSlotBits | static_cast<VoiceId>(v - voices_.data());
  v->clip = clip;
  v->settings = settings;
  v->position = 0;
  v->length = clip->Length();
  return v->id;
}

void SilentAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
  if (Voice* v = Find(voice)) v->settings = settings;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) *v = Voice{};
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

void SilentAudioBackend::Advance(double seconds) {
  for (Voice& v : voices_) {
    if (v.id == 0) continue;
    v.position += seconds * std::fabs(v.settings.pitch);
    if (v.position < v.length) continue;
    // The remainder keeps the overshoot: a 2 s loop at 1.9 s advanced by 0.5 s continues at 0.4 s.
    if (v.settings.loop)
      v.position = std::fmod(v.position, v.length);
    else
      v = Voice{};
  }
}

int SilentAudioBackend::PlayingCount() const {
  int n = 0;
  for (const Voice& v : voices_)
    n += v.id != 0;
  return n;
}

const VoiceSettings* SilentAudioBackend::Settings(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v != nullptr ? &v->settings : nullptr;
}

double SilentAudioBackend::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v != nullptr ? v->position : -1.0;
}

}  // namespace Engine
