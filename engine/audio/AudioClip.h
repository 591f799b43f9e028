#pragma once
// A sound: an authored asset naming a WAV file under assets/ ({"type": "Engine.AudioClip",
// "File": "sounds/gold.wav"}), samples made in memory (Create), or a kind of clip that makes
// its samples itself (SoundRecipe, synthesised).
//
// A clip gets its samples once per process (the asset database keeps it across scenes).
// Sources get their clip ready when they wake, with the scene, through Prepare, which never
// makes a frame wait for synthesis:
//  - with a sound device, a synthesised clip is rendered on the audio system's worker thread
//    (normally long before: the game prepares every recipe at start-up) and is ready when
//    the worker is done; until then it is pending, and plays asked for meanwhile start then
//    (a run that must repeat waits for the worker instead: AudioSystem::SetSynthesisAwaited);
//  - with no sound device (headless, or none opened), nothing is heard and nothing is
//    synthesised: a synthesised clip only works out its length, so voices still end when the
//    sound would;
//  - files are read when prepared, and so is everything when no audio system is installed.
// LoadAudioData() reads or renders at once, for tools and tests.
#include <cstddef>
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

  // Reads File (or makes the samples) now if that was not done yet. False when the clip has no
  // sound: the first failure is logged with the file and the reason, later calls return
  // false quietly.
  bool LoadAudioData();
  // Gets the clip ready to play in the running engine without blocking (see above). Shared,
  // because the worker keeps the clip alive while it renders.
  static void Prepare(const std::shared_ptr<AudioClip>& clip);

  // The samples are here.
  bool IsLoaded() const { return state_ == State::Loaded; }
  // It can play: loaded, or (without a sound device) measured.
  bool IsReady() const { return state_ == State::Loaded || state_ == State::Measured; }
  // Being rendered by the audio system's worker.
  bool IsPending() const { return state_ == State::Pending; }
  bool HasFailed() const { return state_ == State::Failed; }
  // Made by synthesis rather than read (worth a worker thread, and nothing without a device).
  virtual bool IsSynthesized() const { return false; }

  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  size_t SampleFrames() const { return frames_; }
  // Seconds at pitch 1; 0 until ready.
  double Length() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
  // Empty unless loaded.
  const std::vector<float>& Samples() const { return samples_; }

 protected:
  void OnCloned(const Asset& original) override;
  // Where this kind of clip gets its samples: the WAV file named by File. False, with the
  // reason in `error`, when there is no sound to be had. Synthesised clips run this on the
  // worker thread: it may read only the clip's authored fields.
  virtual bool ReadAudioData(PcmData& out, std::string& error);
  // The shape of the samples ReadAudioData would give, without making them; false when this
  // kind of clip cannot tell without reading.
  virtual bool MeasureAudioData(int& channels, int& frequency, size_t& frames, std::string& error);

 private:
  friend class ClipWorker;
  enum class State { Unloaded, Pending, Measured, Loaded, Failed };
  bool Fail(const std::string& reason);
  void Install(PcmData&& pcm);
  void Measure();

  std::vector<float> samples_;
  int channels_ = 0;
  int frequency_ = 0;
  size_t frames_ = 0;
  State state_ = State::Unloaded;
};

}  // namespace Engine
