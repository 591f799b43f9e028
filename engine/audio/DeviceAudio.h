#pragma once
// The audio backend of a game in a window: the sound device when one opens, else silence.
#include <memory>

namespace Engine {

class AudioBackend;

// Headless runs are always silent. Otherwise opens the sound device through SDL2_mixer; when
// that fails (no device, no sound server) the silent backend is returned and one log line
// says why. Never fails.
std::unique_ptr<AudioBackend> CreateDeviceAudioBackend();

}  // namespace Engine
