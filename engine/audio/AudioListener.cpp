/*
 * Holds one process-wide volume in an atomic, so the value outlives any audio system, and passes
 * each accepted change straight to the backend if a system is installed.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
std::atomic<float> masterVolume{1.0f};
}  // namespace

float AudioListener::MasterVolume() {
  return masterVolume;
}

void AudioListener::SetMasterVolume(float volume) {
  // std::clamp would let a NaN through, because comparisons with it are false.
  if (std::isnan(volume)) {
    Log::Warning("AudioListener: a master volume that is not a number was refused");
    return;
  }
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* s = AudioSystem::Current()) s->Backend().SetMasterVolume(masterVolume);
}

}  // namespace Engine
