#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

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
  CORVANS_ASSERT(samples.size() % static_cast<size_t>(channels) == 0, "a clip holds whole sample frames");
  auto clip = CreateAsset<AudioClip>();
  clip->SetName(std::move(name));
  clip->samples_ = std::move(samples);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->state_ = State::Loaded;
  return clip;
}

void AudioClip::OnCloned(const Asset& original) {
  const auto& o = static_cast<const AudioClip&>(original);
  samples_ = o.samples_;
  channels_ = o.channels_;
  frequency_ = o.frequency_;
  state_ = o.state_;
}

bool AudioClip::Fail(const std::string& reason) {
  state_ = State::Failed;
  Log::Error("AudioClip '" + Name() + "': " + (File.empty() ? Path() : File) + ": " + reason);
  return false;
}

bool AudioClip::LoadAudioData() {
  if (state_ != State::Unloaded) return state_ == State::Loaded;
  PcmData pcm;
  std::string error;
  if (!ReadAudioData(pcm, error)) return Fail(error);
  samples_ = std::move(pcm.samples);
  channels_ = pcm.channels;
  frequency_ = pcm.frequency;
  state_ = State::Loaded;
  return true;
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
