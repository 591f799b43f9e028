#pragma once
// A sound: an authored asset naming a WAV file under assets/ ({"type": "Engine.AudioClip",
// "File": "sounds/gold.wav"}), samples made in memory (Create), or a kind of clip that makes
// its samples itself (SoundRecipe). A clip gets its samples once, on LoadAudioData: sources
// load their own clip when they wake, with the scene; a clip first met by PlayOneShot loads
// then, unless its owner preloaded it.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace Engine {

struct PcmData;
template <class T>
class TypeBuilder;

class AudioClip : public Asset {
 public:
  std::string File;  // under assets/; empty for a clip made in memory

  static void Describe(TypeBuilder<AudioClip>& t);

  // Interleaved samples in [-1, 1]. Bad shapes (no channels, no rate, a partial frame) are
  // programming errors.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                           int frequency);

  // Reads File (or makes the samples) if that was not done yet. False when the clip has no
  // sound: the first failure is logged with the file and the reason, later calls return
  // false quietly.
  bool LoadAudioData();
  bool IsLoaded() const { return state_ == State::Loaded; }

  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  size_t SampleFrames() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
  // Seconds at pitch 1; 0 until loaded.
  double Length() const { return frequency_ > 0 ? static_cast<double>(SampleFrames()) / frequency_ : 0.0; }
  const std::vector<float>& Samples() const { return samples_; }

 protected:
  void OnCloned(const Asset& original) override;
  // Where this kind of clip gets its samples: the WAV file named by File. False, with the
  // reason in `error`, when there is no sound to be had.
  virtual bool ReadAudioData(PcmData& out, std::string& error);

 private:
  enum class State { Unloaded, Loaded, Failed };
  bool Fail(const std::string& reason);

  std::vector<float> samples_;
  int channels_ = 0;
  int frequency_ = 0;
  State state_ = State::Unloaded;
};

}  // namespace Engine
