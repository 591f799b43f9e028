#pragma once
// One voice of a sound recipe: an oscillator or noise with a pitch sweep and vibrato, an
// attack-hold-decay-sustain-release envelope, a swept resonant filter and a saturation, played
// once or repeated (each repeat may be transposed, for arpeggios and beeps).
// Times are seconds from the start of the sound, frequencies hertz.
#include <cstdint>
#include <span>

#include "engine/data/EnumEntry.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class SoundWave : int32_t { SINE, SQUARE, TRIANGLE, SAW, NOISE };
std::span<const EnumEntry<SoundWave>> EnumEntries(SoundWave*);

enum class SoundFilter : int32_t { NONE, LOW_PASS, HIGH_PASS, BAND_PASS };
std::span<const EnumEntry<SoundFilter>> EnumEntries(SoundFilter*);

struct SoundLayer {
  SoundWave Wave = SoundWave::SINE;
  float Start = 0;
  float Duration = 0.1f;  // of one play, envelope included
  float Volume = 1;

  float Pitch = 440;       // oscillators only
  float PitchEnd = 0;      // 0: no sweep; else reached exponentially after SweepTime
  float SweepTime = 0;     // 0: the whole Duration
  float VibratoRate = 0;   // Hz
  float VibratoDepth = 0;  // semitones
  float Duty = 0.5f;       // SQUARE: the share of the cycle that is high
  float NoiseRate = 0;     // NOISE: new random points per second, joined smoothly; 0: white

  float Attack = 0.002f;  // linear rise to full level
  float Hold = 0;         // at full level
  float Decay = 0;        // exponential fall towards Sustain; 0: straight to Sustain
  float Sustain = 1;      // [0, 1]
  float Release = 0.01f;  // linear fade over the last seconds of Duration

  SoundFilter Filter = SoundFilter::NONE;
  float Cutoff = 1000;        // Hz
  float CutoffEnd = 0;        // 0: no sweep; else reached exponentially at the end of Duration
  float Resonance = 0.7071f;  // the filter's Q
  float Drive = 0;            // 0: clean; above, soft clipping that grows with the value

  int32_t Repeat = 1;         // plays, 1 to 64
  float Interval = 0;         // between the starts of repeats
  float RepeatTranspose = 0;  // semitones added at each repeat

  static void Describe(TypeBuilder<SoundLayer>& t);
};

}  // namespace Engine
