/*
 * Plays clips through SDL2_mixer's channel effects: each voice loops a silent carrier chunk on its
 * own channel, and RenderVoice overwrites that silence with the clip, resampled to the device
 * rate. The main thread fills a Voice while its channel is halted; once it plays, the threads
 * communicate through the atomics pitch, loop and finished. The audio thread sets finished at the
 * clip's end, and the main thread later frees the slot in Advance, in Stop, or when Play needs it.
 * Open claims the process-wide device, and destroying Device gives it back.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// SDL_mixer's device is process-wide: one backend at a time may hold it.
std::atomic<bool> deviceHeld{false};

// A voice id keeps the slot in its low 16 bits and a growing serial above them: serial 3 in slot 5
// is 3 x 65536 + 5 = 196613.
constexpr int kSlotBits = 16;
constexpr VoiceId kSlotMask = (VoiceId{1} << kSlotBits) - 1;
// The carrier repeats until halted, so its length does not limit how long a sound can be.
constexpr int kCarrierFrames = 4096;

int MixVolume(float volume) {
  if (std::isnan(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The audio thread indexes the clip by position: a rate that is not a number would be fatal.
float SafePitch(float pitch) {
  // An infinite pitch becomes 1 instead of being clamped to 8. The sign passes through here;
  // RenderVoice takes the absolute value.
  return std::isfinite(pitch) ? std::clamp(pitch, -8.0f, 8.0f) : 1.0f;
}

int16_t ToS16(float s) {
  return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

struct Voice {
  // Main thread only.
  VoiceId id = 0;
  std::shared_ptr<const AudioClip> clip;  // kept alive while the audio thread reads it
  // Written by the main thread while the channel is halted, read by the audio thread after
  // the mixer's lock has been taken and released in between.
  const float* samples = nullptr;
  size_t frames = 0;
  int channels = 1;
  double step = 1;      // clip frames per device frame at pitch 1
  double position = 0;  // audio thread once playing
  // Changed while playing.
  std::atomic<float> pitch{1};
  std::atomic<bool> loop{false};
  // Stored with release by the audio thread and loaded with acquire by the main thread. The slot
  // keeps its id and clip until it is released.
  std::atomic<bool> finished{false};
};

// The effect that is the voice: the channel's own data (silence) is replaced by the clip,
// resampled with linear interpolation.
void RenderVoice(int, void* stream, int len, void* udata) {
  Voice& v = *static_cast<Voice*>(udata);
  auto* out = static_cast<int16_t*>(stream);
  const int frames = len / static_cast<int>(2 * sizeof(int16_t));
  // Pitch and loop are read once per buffer, so a change is heard from the next buffer on. At
  // pitch 0 the position stands still and the voice does not end.
  const double step = v.step * std::fabs(v.pitch.load(std::memory_order_relaxed));
  const bool loop = v.loop.load(std::memory_order_relaxed);
  const double end = static_cast<double>(v.frames);
  const int ch = v.channels;
  int i = 0;
  if (!v.finished.load(std::memory_order_relaxed)) {
    for (; i < frames; ++i) {
      if (v.position >= end) {
        if (!loop) {
          v.finished.store(true, std::memory_order_release);
          break;
        }
        // The overshoot is kept so that the loop stays in time: with 100 frames, position 101.5
        // becomes 1.5. fmod also copes with a step longer than the clip.
        v.position = std::fmod(v.position, end);
      }
      const size_t i0 = static_cast<size_t>(v.position);
      // The last frame has no successor: a loop blends into frame 0 for a smooth seam, while a
      // single play holds the last value.
      const size_t i1 = i0 + 1 < v.frames ? i0 + 1 : (loop ? 0 : i0);
      // Position 10.25 blends frames 10 and 11 with frac 0.25, so samples 0.2 and 0.6 give 0.3.
      const float frac = static_cast<float>(v.position - static_cast<double>(i0));
      const float* a = v.samples + i0 * static_cast<size_t>(ch);
      const float* b = v.samples + i1 * static_cast<size_t>(ch);
      const float left = a[0] + (b[0] - a[0]) * frac;
      const float right = ch > 1 ? a[1] + (b[1] - a[1]) * frac : left;
      out[2 * i] = ToS16(left);
      out[2 * i + 1] = ToS16(right);
      v.position += step;
    }
  }
  // Reached when the clip ends within the buffer, and for whole buffers until the main thread
  // releases the voice.
  for (; i < frames; ++i)
    out[2 * i] = out[2 * i + 1] = 0;
}

// Runs on the audio thread over the final mix and stores the peak of the latest buffer only, with
// 32767 counting as 1.
void MeterOutput(void* udata, Uint8* stream, int len) {
  const auto* s = reinterpret_cast<const int16_t*>(stream);
  int peak = 0;
  for (int i = 0; i < len / static_cast<int>(sizeof(int16_t)); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  static_cast<std::atomic<float>*>(udata)->store(static_cast<float>(peak) / 32767.0f,
                                                 std::memory_order_relaxed);
}

}  // namespace

struct SdlMixerAudioBackend::Device {
  std::string driver;
  int frequency = 0;
  // The audio thread holds pointers to these elements, so the array must not be reallocated while
  // channels play.
  std::unique_ptr<Voice[]> voices;
  int voiceCount = 0;
  // Mix_QuickLoad_RAW does not copy, so this buffer must stay in place as long as the carrier is
  // in use.
  std::vector<int16_t> carrierData;
  Mix_Chunk* carrier = nullptr;
  VoiceId nextSerial = 1;
  std::atomic<float> outputPeak{0};
  bool warnedFull = false;
  bool warnedRefused = false;

  ~Device() {
    // The order matters: the meter writes into this object and the effects read the clips, so both
    // are silenced before anything is freed. The device flag is cleared last, so another Open
    // cannot begin while this one is still closing.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (int i = 0; i < voiceCount; ++i)
      voices[i].clip.reset();
    if (carrier != nullptr) Mix_FreeChunk(carrier);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceHeld = false;
  }

  Voice* Find(VoiceId id) {
    size_t slot = static_cast<size_t>(id & kSlotMask);
    // Comparing the whole id rejects stale ones: after slot 5 is reused, 196613 no longer matches.
    // Zero needs its own test because a free slot also holds id 0.
    if (id == 0 || slot >= static_cast<size_t>(voiceCount) || voices[slot].id != id) return nullptr;
    return &voices[slot];
  }
  int Channel(const Voice* v) const { return static_cast<int>(v - voices.get()); }

  Voice* FreeOrStolen() {
    Voice* oldest = nullptr;
    for (int i = 0; i < voiceCount; ++i) {
      Voice& v = voices[i];
      if (v.id == 0 || v.finished.load(std::memory_order_acquire)) return &v;
      // The serial sits in the high bits, so the smaller id is the older voice. Loops are not
      // taken over; if every voice is an unfinished loop, the result is null.
      if (!v.loop.load(std::memory_order_relaxed) && (oldest == nullptr || v.id < oldest->id)) oldest = &v;
    }
    return oldest;
  }

  void Release(Voice& v) {
    Mix_HaltChannel(Channel(&v));  // takes the mixer's lock: the effect is done with the clip
    v.clip.reset();
    v.samples = nullptr;
    v.id = 0;
  }
};

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(const Settings& settings,
                                                                 std::string& error) {
  // The exchange tests and claims in one step. Until Device exists, each failure path must undo
  // the claim by hand; after that its destructor does it.
  if (deviceHeld.exchange(true)) {
    error = "the sound device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    deviceHeld = false;
    return nullptr;
  }
  const int frequency = std::clamp(settings.frequency, 8000, 96000);
  const int buffer = std::clamp(settings.bufferFrames, 64, 8192);
  // No format changes allowed: SDL converts for the device, the effects always see S16 stereo.
  if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, buffer, nullptr, 0) != 0) {
    error = std::string("SDL_mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceHeld = false;
    return nullptr;
  }
  auto device = std::make_unique<Device>();  // from here on, closes what was opened
  int openedFrequency = 0, openedChannels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&openedFrequency, &format, &openedChannels) == 0 || format != AUDIO_S16SYS ||
      openedChannels != 2) {
    error = "SDL_mixer opened a format other than 16-bit stereo";
    return nullptr;
  }
  device->driver = SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "";
  device->frequency = openedFrequency;
  // The mixer reports how many channels it really has, and the voices are sized to match because
  // voice i always plays on channel i.
  device->voiceCount = Mix_AllocateChannels(std::clamp(settings.voices, 1, 256));
  device->voices = std::make_unique<Voice[]>(static_cast<size_t>(device->voiceCount));
  device->carrierData.assign(2 * kCarrierFrames, 0);
  device->carrier = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(device->carrierData.data()),
                                      static_cast<Uint32>(device->carrierData.size() * sizeof(int16_t)));
  if (device->carrier == nullptr) {
    error = std::string("SDL_mixer: ") + Mix_GetError();
    return nullptr;
  }
  Mix_MasterVolume(MIX_MAX_VOLUME);
  Mix_SetPostMix(MeterOutput, &device->outputPeak);
  return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(std::move(device)));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() = default;

const std::string& SdlMixerAudioBackend::DriverName() const {
  return device_->driver;
}

int SdlMixerAudioBackend::Frequency() const {
  return device_->frequency;
}

float SdlMixerAudioBackend::OutputPeak() const {
  return device_->outputPeak.load(std::memory_order_relaxed);
}

VoiceId SdlMixerAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip,
                                   const VoiceSettings& settings) {
  // Refused before a voice is chosen, so an empty clip does not cost another sound its voice.
  if (clip == nullptr || clip->Length() <= 0) return 0;
  Device& d = *device_;
  Voice* v = d.FreeOrStolen();
  if (v == nullptr) {
    if (!d.warnedFull) Log::Warning("audio: every voice is playing a loop; a sound was dropped");
    d.warnedFull = true;
    return 0;
  }
  // A finished or taken-over voice is halted here, before the fields that the audio thread reads
  // are rewritten.
  if (v->id != 0) d.Release(*v);
  const int channel = d.Channel(v);
  v->clip = clip;
  v->samples = clip->Samples().data();
  v->frames = clip->SampleFrames();
  v->channels = clip->Channels();
  // A 22050 Hz clip on a 44100 Hz device steps by 0.5, so each clip frame spans two device frames.
  v->step = static_cast<double>(clip->Frequency()) / d.frequency;
  v->position = 0;
  v->pitch.store(SafePitch(settings.pitch));
  v->loop.store(settings.loop);
  v->finished.store(false);
  Mix_Volume(channel, MixVolume(settings.volume));
  // SDL_mixer drops a channel's effects when it halts, so the effect is registered for each sound,
  // and before the channel starts.
  if (Mix_RegisterEffect(channel, RenderVoice, nullptr, v) == 0 ||
      Mix_PlayChannel(channel, d.carrier, -1) < 0) {
    if (!d.warnedRefused) Log::Warning(std::string("audio: the mixer refused a sound: ") + Mix_GetError());
    d.warnedRefused = true;
    Mix_UnregisterAllEffects(channel);
    v->clip.reset();
    v->samples = nullptr;
    return 0;
  }
  // Set only once the channel plays; on the refusal path above the id stays 0 and the slot counts
  // as free.
  v->id = d.nextSerial++ << kSlotBits | static_cast<VoiceId>(channel);
  return v->id;
}

void SdlMixerAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
  Voice* v = device_->Find(voice);
  if (v == nullptr) return;
  Mix_Volume(device_->Channel(v), MixVolume(settings.volume));
  v->pitch.store(SafePitch(settings.pitch), std::memory_order_relaxed);
  v->loop.store(settings.loop, std::memory_order_relaxed);
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = device_->Find(voice)) device_->Release(*v);
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
  Voice* v = device_->Find(voice);
  // A voice counts as ended as soon as the audio thread says so, even if Advance has not released
  // it yet.
  return v != nullptr && !v->finished.load(std::memory_order_acquire);
}

void SdlMixerAudioBackend::SetMasterVolume(float volume) {
  Mix_MasterVolume(MixVolume(volume));
}

// The elapsed time is unused because the audio thread moves the positions. This step lets go of
// the clips of ended voices.
void SdlMixerAudioBackend::Advance(double) {
  Device& d = *device_;
  for (int i = 0; i < d.voiceCount; ++i) {
    Voice& v = d.voices[i];
    if (v.id != 0 && v.finished.load(std::memory_order_acquire)) d.Release(v);
  }
}

}  // namespace Engine
