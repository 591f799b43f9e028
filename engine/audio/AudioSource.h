#pragma once
// A sound player on a scene object: its clip (Play, Stop), any number of overlapping
// one-shots (PlayOneShot), volume, pitch, loop, mute, and play-on-awake (when it becomes
// enabled). Sound is two-dimensional: SpatialBlend is kept for authored data and must stay 0.
// Disabling or destroying the source stops everything it plays. Changes of the fields reach
// the playing voices at the end of the frame. A play asked for while its clip is still being
// synthesised (see AudioClip) starts when the clip is ready, and counts as playing meanwhile.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
 public:
  AssetRef<AudioClip> Clip;
  float Volume = 1;  // [0, 1]
  float Pitch = 1;   // [-3, 3]; the sign is ignored
  bool Loop = false;
  bool PlayOnAwake = true;
  bool Mute = false;
  float SpatialBlend = 0;

  static void Describe(TypeBuilder<AudioSource>& t);

  // Starts Clip from its beginning (restarting it if it plays); one-shots go on.
  void Play();
  // Plays `clip` once at Volume x volumeScale, over whatever else this source plays.
  void PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  // The clip or any one-shot is playing.
  bool IsPlaying() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Called by the audio system: carries field changes to the voices, drops finished ones.
  void SyncVoices(AudioBackend& backend);
  // Called by the audio system when it goes away with its backend.
  void ForgetVoices();

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  VoiceSettings Settings(float volumeScale, bool loop) const;
  struct PendingShot {
    AssetRef<AudioClip> clip;
    float volumeScale;
  };
  void ApplyFieldChanges(AudioBackend& backend);
  bool CanPlay(const char* what) const;
  void StartMain(AudioBackend& backend);
  void StartOneShot(AudioBackend& backend, const AssetRef<AudioClip>& clip, float volumeScale);
  void StartPending(AudioBackend& backend);

  VoiceId main_ = 0;
  bool mainPending_ = false;
  std::vector<OneShot> oneShots_;
  std::vector<PendingShot> pendingShots_;
  VoiceSettings applied_;  // the fields as the voices last heard them
};

}  // namespace Engine
