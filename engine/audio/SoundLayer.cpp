/*
 * Pairs the wave and filter values with their text names, and the layer's fields with member
 * pointers, for code that handles them by name.
 */
#include "engine/audio/SoundLayer.h"

#include "engine/data/TypeBuilder.h"

namespace Engine {

// The pointer is unnamed and never read; its type alone selects this overload. The table is
// static, so the returned span stays valid after the call.
std::span<const EnumEntry<SoundWave>> EnumEntries(SoundWave*) {
  static constexpr EnumEntry<SoundWave> entries[] = {{"SINE", SoundWave::SINE},
                                                     {"SQUARE", SoundWave::SQUARE},
                                                     {"TRIANGLE", SoundWave::TRIANGLE},
                                                     {"SAW", SoundWave::SAW},
                                                     {"NOISE", SoundWave::NOISE}};
  return entries;
}

std::span<const EnumEntry<SoundFilter>> EnumEntries(SoundFilter*) {
  static constexpr EnumEntry<SoundFilter> entries[] = {{"NONE", SoundFilter::NONE},
                                                       {"LOW_PASS", SoundFilter::LOW_PASS},
                                                       {"HIGH_PASS", SoundFilter::HIGH_PASS},
                                                       {"BAND_PASS", SoundFilter::BAND_PASS}};
  return entries;
}

// Fields are listed by hand, so one added to the struct is unknown to the builder until it is
// added here too. No ranges are stated here: the synthesizer checks them before it renders, which
// means a described layer can still be refused.
void SoundLayer::Describe(TypeBuilder<SoundLayer>& t) {
  using L = SoundLayer;
  t.Field("Wave", &L::Wave)
      .Field("Start", &L::Start)
      .Field("Duration", &L::Duration)
      .Field("Volume", &L::Volume)
      .Field("Pitch", &L::Pitch)
      .Field("PitchEnd", &L::PitchEnd)
      .Field("SweepTime", &L::SweepTime)
      .Field("VibratoRate", &L::VibratoRate)
      .Field("VibratoDepth", &L::VibratoDepth)
      .Field("Duty", &L::Duty)
      .Field("NoiseRate", &L::NoiseRate)
      .Field("Attack", &L::Attack)
      .Field("Hold", &L::Hold)
      .Field("Decay", &L::Decay)
      .Field("Sustain", &L::Sustain)
      .Field("Release", &L::Release)
      .Field("Filter", &L::Filter)
      .Field("Cutoff", &L::Cutoff)
      .Field("CutoffEnd", &L::CutoffEnd)
      .Field("Resonance", &L::Resonance)
      .Field("Drive", &L::Drive)
      .Field("Repeat", &L::Repeat)
      .Field("Interval", &L::Interval)
      .Field("RepeatTranspose", &L::RepeatTranspose);
}

}  // namespace Engine
