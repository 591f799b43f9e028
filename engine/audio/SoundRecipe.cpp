/*
 * Connects an authored recipe to the clip interface: its fields are described by name, and its
 * audio data comes from the synthesizer, as one channel at the recipe's own rate.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/data/TypeBuilder.h"

namespace Engine {

void SoundEcho::Describe(TypeBuilder<SoundEcho>& t) {
  t.Field("Delay", &SoundEcho::Delay)
      .Field("Feedback", &SoundEcho::Feedback)
      .Field("Mix", &SoundEcho::Mix)
      .Field("Damping", &SoundEcho::Damping)
      .Field("Tail", &SoundEcho::Tail);
}

void SoundRecipe::Describe(TypeBuilder<SoundRecipe>& t) {
  t.Field("Frequency", &SoundRecipe::Frequency)
      .Field("Seed", &SoundRecipe::Seed)
      .Field("Volume", &SoundRecipe::Volume)
      .Field("Peak", &SoundRecipe::Peak)
      .Field("Echo", &SoundRecipe::Echo)
      .Field("Layers", &SoundRecipe::Layers);
}

// The channel count and rate are set only after a successful render; on failure the error holds
// the reason.
bool SoundRecipe::ReadAudioData(PcmData& out, std::string& error) {
  if (!SoundSynth::Render(*this, out.samples, error)) return false;
  out.channels = 1;
  out.frequency = Frequency;
  return true;
}

// Needs no rendering: Render sizes its buffer with the same FrameCount, so both report the same
// length.
bool SoundRecipe::MeasureAudioData(int& channels, int& frequency, size_t& frames, std::string& error) {
  if (!SoundSynth::FrameCount(*this, frames, error)) return false;
  channels = 1;
  frequency = Frequency;
  return true;
}

}  // namespace Engine
