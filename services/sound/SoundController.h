#pragma once
// The one way game code plays its short sounds and haptics, obeying the player's switches:
// sounds need sound on, haptics need vibration on, and the master volume follows the sound
// switch. A scene component that registers itself in the registry when created and leaves
// it when destroyed. Which clip or haptic an event gives is authored in ConfigSounds and
// ConfigTaptic.
//
// The settings are read once, at the first sound or haptic, and again whenever the settings
// dialog reports a change, so a switch flipped there holds for the rest of the scene too.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "engine/scene/Ref.h"
#include "services/sound/TapticTypes.h"
#include "state/data/DataUserSettings.h"

namespace Engine {
class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Configs {
class ConfigSounds;
class ConfigTaptic;
}  // namespace Corvans::Configs

namespace Corvans::Data {
struct SignalUserSettingsChanged;
}

namespace Corvans::Controllers {

class SoundController : public Plovex::Controllers::SignalReceiver,
                        public Plovex::Common::IReceive<Data::SignalUserSettingsChanged> {
 public:
  Engine::AssetRef<Configs::ConfigTaptic> ConfigTaptic;
  Engine::AssetRef<Configs::ConfigSounds> ConfigSounds;
  int32_t ShootingPoolSize = 9;
  float Volume = 0.5f;  // of the pooled shot players

  static void Describe(Engine::TypeBuilder<SoundController>& t);
  void Awake() override;
  void OnDestroy() override;
  void HandleSignal(const Data::SignalUserSettingsChanged& signal) override;

  void PlayUi();
  void PlayUiDialog();
  void PlayAlarm();
  void PlayFoundCorvan();
  void PlayCollision();
  void PlayAddMoney();
  // A heavy haptic, then the gold sound.
  void PlayCollectMoney();
  void PlayGold();
  void PlayVictory();
  void PlayRadioRetreat();
  void PlayAirStrike();
  void PlayHealing();
  // The death sounds in turn.
  void PlayDeath();
  // The first idle shot player, at a pitch a little off 1; nothing when all are busy.
  void PlayShoot();
  // The same with a weapon's own shot clip, when it has one (the player keeps it afterwards).
  void PlayShoot(const Engine::AssetRef<Engine::AudioClip>& clip);
  // `clip` once, over whatever else plays, when sound is on.
  void PlayAudio(const Engine::AssetRef<Engine::AudioClip>& clip);
  // The haptic of `type` when vibration is on.
  void PlayTaptic(Configs::TapticTypes type);

  // The switches as the cached settings read them.
  bool EnabledSound();
  bool EnabledVibration();

 private:
  // The cached settings, read first when empty. Reading cannot fail: a store that cannot be
  // read gives the defaults.
  const Data::DataUserSettings& Settings();
  void CreateShootingPool();
  void PreloadClips();
  bool HasTaptic();

  Engine::Ref<Engine::AudioSource> audioSource;
  std::optional<Data::DataUserSettings> userSettings;
  int32_t deathSoundIndex = 0;
  std::vector<Engine::Ref<Engine::AudioSource>> shootingPool;
  bool reportedNoTaptic = false;
  Plovex::Common::PlovexLogger logger{"SoundController", true};
};

}  // namespace Corvans::Controllers
