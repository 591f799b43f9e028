/*
 * Turns a component's authored fields into voices of the installed backend. Play and PlayOneShot
 * prepare the clip first: a ready one starts at once, while a pending one is noted and started
 * later by SyncVoices, once per frame. Voice ids are the link to the backend, with 0 meaning no
 * voice, and they are dropped once the backend reports them ended. applied_ holds the settings
 * last sent, so a source whose fields stay the same sends no Change calls.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("Clip", &AudioSource::Clip)
      .Field("Volume", &AudioSource::Volume)
      .Field("Pitch", &AudioSource::Pitch)
      .Field("Loop", &AudioSource::Loop)
      .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
      .Field("Mute", &AudioSource::Mute)
      .Field("SpatialBlend", &AudioSource::SpatialBlend);
}

namespace {
// Shared by all sources and not reset, so a run without audio logs this once instead of on every
// play.
bool warnedNoSystem = false;

float Clamped(float v, float lo, float hi, float fallback) {
  return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}
}  // namespace

void AudioSource::Awake() {
  oneShots_.reserve(4);
  pendingShots_.reserve(4);
  if (SpatialBlend != 0)
    Log::Warning("AudioSource '" + Owner().Path() + "': sound is two-dimensional; SpatialBlend is ignored");
  AudioClip::Prepare(Clip.Shared());  // with the scene, not on the first Play
}

void AudioSource::OnEnable() {
  // Registration is what gets SyncVoices called; without it a play waiting for its clip would not
  // start.
  if (AudioSystem* s = AudioSystem::Current()) s->AddSource(this);
  if (PlayOnAwake && Clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* s = AudioSystem::Current()) s->RemoveSource(this);
}

VoiceSettings AudioSource::Settings(float volumeScale, bool loop) const {
  VoiceSettings v;
  // Volume is clamped before scaling as well as after: Volume 2 at scale 0.5 gives 0.5, and Volume
  // 0.5 at scale 3 gives 1. Mute only zeroes the volume, so the voice itself is not stopped.
  v.volume = Mute ? 0.0f : Clamped(Clamped(Volume, 0, 1, 1) * volumeScale, 0, 1, 1);
  v.pitch = Clamped(Pitch, -3, 3, 1);
  v.loop = loop;
  return v;
}

bool AudioSource::CanPlay(const char* what) const {
  if (!IsActiveAndEnabled()) {
    Log::Warning(std::string("AudioSource '") + Owner().Path() + "': " + what + " on a disabled source");
    return false;
  }
  if (AudioSystem::Current() != nullptr) return true;
  if (!warnedNoSystem) Log::Warning("AudioSource: no audio system is installed; nothing plays");
  warnedNoSystem = true;
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!Clip) {
    Log::Warning("AudioSource '" + Owner().Path() + "': Play without a clip");
    return;
  }
  AudioBackend& backend = AudioSystem::Current()->Backend();
  // The old voice must stop before its id is overwritten, or a loop would play on with nothing
  // left to stop it. Clearing main_ also keeps ApplyFieldChanges from addressing the stopped
  // voice.
  if (main_ != 0) backend.Stop(main_);
  main_ = 0;
  mainPending_ = false;
  AudioClip::Prepare(Clip.Shared());
  if (Clip->IsPending())
    mainPending_ = true;
  else
    StartMain(backend);
}

void AudioSource::StartMain(AudioBackend& backend) {
  if (!Clip || !Clip->IsReady()) return;
  // Brings applied_ up to date before it is used, so the new voice starts with the current fields
  // and the next sync has nothing to resend.
  ApplyFieldChanges(backend);
  main_ = backend.Play(Clip.Shared(), applied_);
}

void AudioSource::StartOneShot(AudioBackend& backend, const AssetRef<AudioClip>& clip, float scale) {
  if (!clip->IsReady()) return;
  ApplyFieldChanges(backend);
  VoiceId id = backend.Play(clip.Shared(), Settings(scale, false));
  if (id != 0) oneShots_.push_back({id, scale});
}

// Plays whose clips were being synthesised start once the clips are ready (or are dropped
// when the synthesis failed, which the clip logged).
void AudioSource::StartPending(AudioBackend& backend) {
  // Clip may have been reassigned since Play. If it is null now, the wait ends without a sound; if
  // it is another clip that is ready, that one starts.
  if (mainPending_ && !(Clip && Clip->IsPending())) {
    mainPending_ = false;
    StartMain(backend);
  }
  // The index moves only past entries that stay. Erasing shifts the next entry into place i, so
  // shots that are ready start in the order they were asked for.
  for (size_t i = 0; i < pendingShots_.size();) {
    if (pendingShots_[i].clip->IsPending()) {
      ++i;
      continue;
    }
    StartOneShot(backend, pendingShots_[i].clip, pendingShots_[i].volumeScale);
    pendingShots_.erase(pendingShots_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Warning("AudioSource '" + Owner().Path() + "': PlayOneShot without a clip");
    return;
  }
  // The scale is stored unmultiplied so that later Volume changes can be applied to it: scale 2 at
  // Volume 0.25 plays at 0.5, and at 0.5 x 2 after Volume rises to 0.5.
  const float scale = Clamped(volumeScale, 0, 1e6f, 1);
  AudioClip::Prepare(clip.Shared());
  if (clip->IsPending())
    pendingShots_.push_back({clip, scale});
  else
    StartOneShot(AudioSystem::Current()->Backend(), clip, scale);
}

void AudioSource::Stop() {
  AudioSystem* s = AudioSystem::Current();
  if (s != nullptr) {
    if (main_ != 0) s->Backend().Stop(main_);
    for (const OneShot& o : oneShots_)
      s->Backend().Stop(o.voice);
  }
  ForgetVoices();
}

// Tells the backend nothing, so it also serves when the backend is going away; Stop halts the
// voices before calling it.
void AudioSource::ForgetVoices() {
  main_ = 0;
  oneShots_.clear();
  mainPending_ = false;
  pendingShots_.clear();
}

bool AudioSource::IsPlaying() const {
  AudioSystem* s = AudioSystem::Current();
  if (s == nullptr) return false;
  if (mainPending_ || !pendingShots_.empty()) return true;
  if (main_ != 0 && s->Backend().IsPlaying(main_)) return true;
  for (const OneShot& o : oneShots_)
    if (s->Backend().IsPlaying(o.voice)) return true;
  return false;
}

void AudioSource::SyncVoices(AudioBackend& backend) {
  // Waiting plays start first and ended voices are dropped next, so field changes go only to
  // voices that still play.
  if (mainPending_ || !pendingShots_.empty()) StartPending(backend);
  if (main_ != 0 && !backend.IsPlaying(main_)) main_ = 0;
  std::erase_if(oneShots_, [&backend](const OneShot& o) { return !backend.IsPlaying(o.voice); });
  ApplyFieldChanges(backend);
}

void AudioSource::ApplyFieldChanges(AudioBackend& backend) {
  // Scale 1 is enough to detect a change for the one-shots too, since their volume derives from
  // the same clamped Volume and Mute. Going from Volume 2 to 3 sends nothing, as both clamp to 1.
  VoiceSettings now = Settings(1, Loop);
  if (now.volume == applied_.volume && now.pitch == applied_.pitch && now.loop == applied_.loop) return;
  applied_ = now;
  if (main_ != 0) backend.Change(main_, now);
  for (const OneShot& o : oneShots_)
    backend.Change(o.voice, Settings(o.volumeScale, false));
}

}  // namespace Engine
