#pragma once
// A sound made by the synthesizer rather than read from a file: an authored asset under
// assets/sounds/ ({"type": "Engine.SoundRecipe", "Layers": [...]}) that renders to mono
// samples in memory when the clip is loaded. It is an AudioClip, so anything that takes a
// clip takes a recipe. The same recipe always renders the same samples.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLayer.h"

namespace Engine {

template <class T>
class TypeBuilder;

// A feedback delay over the whole sound: distance and room for explosions and blasts.
struct SoundEcho {
  float Delay = 0;        // seconds; 0: no echo
  float Feedback = 0.3f;  // [0, 0.95]
  float Mix = 0.3f;       // [0, 1], the echo's level against the dry sound
  float Damping = 0.3f;   // [0, 1), how much each repeat loses its highs
  float Tail = 0;         // seconds added after the last layer for the echo to ring out

  static void Describe(TypeBuilder<SoundEcho>& t);
};

class SoundRecipe : public AudioClip {
 public:
  int32_t Frequency = 44100;  // samples per second, 8000 to 96000
  int32_t Seed = 1;           // of the noise; recipes that differ only here are variants
  float Volume = 1;           // gain after mixing
  float Peak = 0;             // (0, 1]: scaled so the loudest sample has this level; 0: not
  SoundEcho Echo;
  std::vector<SoundLayer> Layers;

  static void Describe(TypeBuilder<SoundRecipe>& t);
  bool IsSynthesized() const override { return true; }

 protected:
  bool ReadAudioData(PcmData& out, std::string& error) override;
  bool MeasureAudioData(int& channels, int& frequency, size_t& frames, std::string& error) override;
};

}  // namespace Engine
