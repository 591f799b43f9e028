/*
 * Takes a clip from unloaded to either full samples or just a length, with one state recording how
 * far it got. Prepare chooses between reading at once, queueing on the worker and measuring;
 * LoadAudioData reads on the calling thread. Clip kinds supply their sound by overriding
 * ReadAudioData and, where they can, MeasureAudioData. After a failure neither entry point tries
 * again.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipWorker.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Runtime.h"

namespace Engine {

void AudioClip::Describe(TypeBuilder<AudioClip>& t) {
  t.Field("File", &AudioClip::File);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  CORVANS_ASSERT(channels > 0 && frequency > 0, "a clip needs channels and a sample rate");
  // Six stereo samples make 3 frames; five would leave half a frame.
  CORVANS_ASSERT(samples.size() % static_cast<size_t>(channels) == 0, "a clip holds whole sample frames");
  auto clip = CreateAsset<AudioClip>();
  clip->SetName(std::move(name));
  PcmData pcm;
  pcm.samples = std::move(samples);
  pcm.channels = channels;
  pcm.frequency = frequency;
  clip->Install(std::move(pcm));
  return clip;
}

void AudioClip::OnCloned(const Asset& original) {
  const auto& o = static_cast<const AudioClip&>(original);
  samples_ = o.samples_;
  channels_ = o.channels_;
  frequency_ = o.frequency_;
  frames_ = o.frames_;
  // A copy made while the original is on the worker gets its own samples when prepared.
  state_ = o.state_ == State::Pending ? State::Unloaded : o.state_;
}

void AudioClip::Install(PcmData&& pcm) {
  samples_ = std::move(pcm.samples);
  channels_ = pcm.channels;
  frequency_ = pcm.frequency;
  // Frames count samples per channel: 88200 stereo samples are 44100 frames, one second at 44100
  // Hz. With no channels the count is 0, which avoids dividing by zero.
  frames_ = channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0;
  state_ = State::Loaded;
}

bool AudioClip::Fail(const std::string& reason) {
  state_ = State::Failed;
  Log::Error("AudioClip '" + Name() + "': " + (File.empty() ? Path() : File) + ": " + reason);
  return false;
}

bool AudioClip::LoadAudioData() {
  // A pending clip is the worker's until it is collected; a measured one has no samples yet.
  if (state_ != State::Unloaded && state_ != State::Measured) return state_ == State::Loaded;
  PcmData pcm;
  std::string error;
  if (!ReadAudioData(pcm, error)) return Fail(error);
  Install(std::move(pcm));
  return true;
}

void AudioClip::Prepare(const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return;
  AudioClip& c = *clip;
  // Measured is left out of this test, so a clip that has only its length still gets samples if a
  // worker is available by now.
  if (c.state_ == State::Loaded || c.state_ == State::Pending || c.state_ == State::Failed) return;
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr || !c.IsSynthesized()) {
    c.LoadAudioData();
  } else if (ClipWorker* worker = audio->Worker()) {
    // Set before queueing, so another Prepare returns early and does not queue the clip twice.
    c.state_ = State::Pending;
    worker->Queue(clip);
    if (audio->SynthesisAwaited()) {
      // Waiting comes first so that the work queued above is done when Collect runs.
      worker->WaitIdle();
      worker->Collect();
    }
  } else if (c.state_ != State::Measured) {
    c.Measure();
  }
}

void AudioClip::Measure() {
  std::string error;
  int channels = 0, frequency = 0;
  size_t frames = 0;
  if (!MeasureAudioData(channels, frequency, frames, error)) {
    // A false with no error means this kind of clip cannot tell its length without reading, as
    // with the base version below, so it is read in full. A filled error is a real failure.
    if (error.empty()) {
      LoadAudioData();
    } else {
      Fail(error);
    }
    return;
  }
  channels_ = channels;
  frequency_ = frequency;
  frames_ = frames;
  state_ = State::Measured;
}

bool AudioClip::MeasureAudioData(int&, int&, size_t&, std::string&) {
  return false;
}

bool AudioClip::ReadAudioData(PcmData& out, std::string& error) {
  if (File.empty()) {
    error = "no sound file and no samples";
    return false;
  }
  Runtime* rt = Runtime::Current();
  if (rt == nullptr) {
    error = "no engine is running to find the assets folder";
    return false;
  }
  std::vector<uint8_t> bytes;
  // A DataError thrown in this block becomes an error string, so LoadAudioData reports it through
  // Fail like other failures and callers need no handler.
  try {
    std::ifstream in(rt->Assets().Resolve(File), std::ios::binary);
    if (!in) {
      error = "cannot open the file";
      return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const DataError& e) {
    error = e.what();
    return false;
  }
  return WavFile::Decode(bytes, out, error);
}

}  // namespace Engine
