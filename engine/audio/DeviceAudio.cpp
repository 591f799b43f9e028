/*
 * Chooses between the SDL2_mixer device and silence, falling back to silence when the device does
 * not open, so the caller gets a backend on each path.
 */
#include "engine/audio/DeviceAudio.h"

#include <string>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/time/Application.h"

namespace Engine {

std::unique_ptr<AudioBackend> CreateDeviceAudioBackend() {
  // Checked first, so a headless run does not touch the sound device.
  if (Application::IsHeadless()) {
    Log::Debug("audio: headless, sounds are silent");
    return std::make_unique<SilentAudioBackend>();
  }
  std::string error;
  if (auto device = SdlMixerAudioBackend::Open({}, error)) {
    Log::Line(LogLevel::Debug, "audio: sound device open on the '", device->DriverName(), "' driver at ",
              device->Frequency(), " Hz");
    return device;
  }
  Log::Line(LogLevel::Info, "audio: no sound device (", error, "); sounds are silent");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace Engine
