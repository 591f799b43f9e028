// The cost of the game's sounds: rendering each authored recipe (reported per 100 ms of the
// sound it makes), and the main-thread cost of starting and stepping voices on the SDL2_mixer
// backend over SDL's dummy driver (a real mixer and audio thread without a sound card).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/AssetDatabase.h"

namespace {

const std::string kAssets = std::string(CORVANS_SOURCE_DIR) + "/assets";

void BM_RenderRecipe(benchmark::State& state, const std::string& path) {
  Engine::RegisterEngineTypes();
  Engine::AssetDatabase db(kAssets);
  auto recipe = db.Load<Engine::SoundRecipe>(path);
  std::vector<float> out;
  std::string error;
  for (auto _ : state) {
    Engine::SoundSynth::Render(*recipe, out, error);
    benchmark::DoNotOptimize(out.data());
  }
  const double seconds = static_cast<double>(out.size()) / recipe->Frequency;
  state.counters["sound_s"] = seconds;
  // Iterations per second of CPU, turned into CPU time per 100 ms of sound by the reader:
  // (1 / rate) / (sound_s * 10).
  state.counters["per_100ms"] = benchmark::Counter(
      seconds * 10, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const int registered = [] {
  for (const auto& e : std::filesystem::directory_iterator(kAssets + "/sounds")) {
    std::string path = "sounds/" + e.path().filename().string();
    benchmark::RegisterBenchmark(("BM_RenderRecipe/" + e.path().stem().string()).c_str(), BM_RenderRecipe,
                                 path)
        ->Unit(benchmark::kMicrosecond);
  }
  return 0;
}();

std::unique_ptr<Engine::SdlMixerAudioBackend> OpenDummy(int voices) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  Engine::SdlMixerAudioBackend::Settings s;
  s.voices = voices;
  return Engine::SdlMixerAudioBackend::Open(s, error);
}

// A shot started every iteration on 32 voices that are all busy: each start takes the
// oldest voice.
void BM_SdlMixerPlayOneShot(benchmark::State& state) {
  auto backend = OpenDummy(32);
  if (!backend) {
    state.SkipWithError("no dummy audio device");
    return;
  }
  auto clip = Engine::AudioClip::Create("shot", std::vector<float>(44100 / 4, 0.1f), 1, 44100);
  Engine::VoiceSettings settings;
  settings.pitch = 1.02f;
  for (auto _ : state)
    benchmark::DoNotOptimize(backend->Play(clip, settings));
}
BENCHMARK(BM_SdlMixerPlayOneShot);

// A frame's work with 32 playing voices: the audio system's Advance and one IsPlaying and
// Change per voice, as sources do.
void BM_SdlMixerFrameWith32Voices(benchmark::State& state) {
  auto backend = OpenDummy(32);
  if (!backend) {
    state.SkipWithError("no dummy audio device");
    return;
  }
  auto clip = Engine::AudioClip::Create("loop", std::vector<float>(44100, 0.1f), 1, 44100);
  Engine::VoiceSettings settings;
  settings.loop = true;
  std::vector<Engine::VoiceId> voices;
  for (int i = 0; i < 32; ++i)
    voices.push_back(backend->Play(clip, settings));
  for (auto _ : state) {
    backend->Advance(1.0 / 60);
    for (Engine::VoiceId v : voices) {
      benchmark::DoNotOptimize(backend->IsPlaying(v));
      backend->Change(v, settings);
    }
  }
}
BENCHMARK(BM_SdlMixerFrameWith32Voices);

}  // namespace
