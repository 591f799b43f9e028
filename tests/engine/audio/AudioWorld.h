#pragma once
// A headless engine with an audio system over a recording backend, and sound files written
// into its assets folder.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestSupport.h"

namespace AudioTests {

// `seconds` of a quiet tone as 16-bit mono at 8000 Hz.
inline Engine::PcmData Tone(double seconds) {
  Engine::PcmData pcm;
  pcm.channels = 1;
  pcm.frequency = 8000;
  pcm.samples.resize(static_cast<size_t>(seconds * pcm.frequency));
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = (i % 16 < 8) ? 0.25f : -0.25f;
  return pcm;
}

inline std::shared_ptr<Engine::AudioClip> MemoryClip(const std::string& name, double seconds) {
  Engine::PcmData pcm = Tone(seconds);
  return Engine::AudioClip::Create(name, std::move(pcm.samples), 1, pcm.frequency);
}

struct AudioWorld {
  TestSupport::HeadlessEngine engine;
  Engine::RecordingAudioBackend* backend = nullptr;
  std::unique_ptr<Engine::AudioSystem> audio;

  // `audible`: the backend passes for a sound device, so clips are synthesised on the worker.
  explicit AudioWorld(int voices = Engine::SilentAudioBackend::kDefaultVoices, bool audible = false) {
    Install(voices, audible);
  }
  void Install(int voices = Engine::SilentAudioBackend::kDefaultVoices, bool audible = false) {
    audio.reset();
    auto b = std::make_unique<Engine::RecordingAudioBackend>(voices, audible);
    backend = b.get();
    audio = std::make_unique<Engine::AudioSystem>(engine.Rt(), std::move(b));
  }
  // A WAV file and the clip asset that names it ("sounds/<name>.json").
  void WriteClip(const std::string& name, double seconds) {
    std::vector<uint8_t> bytes = Engine::WavFile::Encode16(Tone(seconds));
    engine.Assets().Write("sounds/" + name + ".wav", std::string(bytes.begin(), bytes.end()));
    engine.Assets().Write("sounds/" + name + ".json",
                          R"({"type": "Engine.AudioClip", "File": "sounds/)" + name + R"(.wav"})");
  }
  void Load(const std::string& json) { engine.LoadScene(json); }
  void Frame(int n = 1) { engine.Frames(n); }
  Engine::AudioSource* Source(const std::string& objectName) {
    Engine::SceneObject* o = engine.Rt().ActiveScene().Find(objectName);
    return o != nullptr ? o->GetComponent<Engine::AudioSource>() : nullptr;
  }
  std::vector<Engine::RecordingAudioBackend::Call> Calls(Engine::RecordingAudioBackend::CallType t) const {
    return backend->CallsOf(t);
  }
};

}  // namespace AudioTests
