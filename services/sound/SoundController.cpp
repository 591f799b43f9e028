/*
 * Turns game events into short sounds and haptics. Awake registers the controller, makes its audio
 * players and readies the clips. After that, a sound method picks its authored clip and passes it
 * to PlayAudio, and a haptic method checks HasTaptic and passes its type to PlayTaptic; the
 * player's switches are tested in those two. Shots go another way: PlayShoot tests the switch
 * itself and takes an idle player from the pool. A missing configuration is logged and then plays
 * nothing.
 */
#include "services/sound/SoundController.h"

#include <string>

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Instantiate.h"
#include "platform/haptics/HapticsService.h"
#include "services/sound/ConfigSounds.h"
#include "services/sound/ConfigTaptic.h"

namespace Corvans::Controllers {

namespace {

// Gives a pitch between 0.97 and 1.03, so repeated shots of one clip do not all sound alike.
constexpr float kShotPitchSpread = 0.03f;

void FollowSoundSwitch(const Data::DataUserSettings& settings) {
  // The master volume also silences what is already playing, which the switch test at the start of
  // a sound cannot do.
  Engine::AudioListener::SetMasterVolume(settings.EnabledSound ? 1.0f : 0.0f);
}

Engine::AudioSource* AddPlayer(Engine::SceneObject& object) {
  auto* source = object.AddComponent<Engine::AudioSource>();
  // A player sounds when told to, not by being created with the scene.
  source->PlayOnAwake = false;
  return source;
}

void Preload(const Engine::AssetRef<Engine::AudioClip>& clip) {
  Engine::AudioClip::Prepare(clip.Shared());
}

}  // namespace

void SoundController::Describe(Engine::TypeBuilder<SoundController>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("ConfigTaptic", &SoundController::ConfigTaptic)
      .Field("ConfigSounds", &SoundController::ConfigSounds)
      .Field("ShootingPoolSize", &SoundController::ShootingPoolSize)
      .Field("Volume", &SoundController::Volume);
}

void SoundController::Awake() {
  Plovex::Common::ToolBox::Add(this);
  audioSource = AddPlayer(Owner());
  AddPlayer(*Engine::CreateObject("shoot audio source", &Owner()));
  if (!ConfigSounds)
    logger.LogError("no ConfigSounds is set: no sound will play");
  else if (ConfigSounds->DeathSounds.empty())
    logger.LogError("ConfigSounds has no DeathSounds: deaths play nothing");
  CreateShootingPool();
  PreloadClips();
  // These settings serve the volume only and are not kept; Settings() fills the cache at its first
  // use.
  FollowSoundSwitch(Data::DataUserSettings::Load());
}

void SoundController::CreateShootingPool() {
  Engine::SceneObject* pool = Engine::CreateObject("Shooting Pool", &Owner());
  if (!ConfigSounds || ShootingPoolSize <= 0) return;
  const auto& clips = ConfigSounds->ShootSounds;
  if (clips.empty()) {
    logger.LogError("ConfigSounds has no ShootSounds: there are no shot players");
    return;
  }
  shootingPool.reserve(static_cast<size_t>(ShootingPoolSize));
  for (int32_t i = 0; i < ShootingPoolSize; ++i) {
    Engine::AudioSource* player =
        AddPlayer(*Engine::CreateObject("shoot audio source " + std::to_string(i), pool));
    // Deals the clips out in turn: with 9 players and 4 clips, players 0, 4 and 8 all get clip 0.
    player->Clip = clips[static_cast<size_t>(i) % clips.size()];
    player->Volume = Volume;
    shootingPool.emplace_back(player);
  }
}

// Clips are got ready here, with the scene, rather than on the frame of the first shot or death
// (recipes are normally rendered long before, at start-up, on the audio worker).
void SoundController::PreloadClips() {
  if (!ConfigSounds) return;
  const Configs::ConfigSounds& c = *ConfigSounds;
  for (const auto* clip : {&c.Victory, &c.RadioRetreat, &c.AirStrike, &c.Healing, &c.Gold})
    Preload(*clip);
  for (const auto& clip : c.DeathSounds)
    Preload(clip);
  for (const auto& clip : c.ShootSounds)
    Preload(clip);
}

void SoundController::OnDestroy() {
  // Only this controller's own entry: a second controller in the scene was refused by the
  // registry and must not take the first one's entry with it.
  if (Plovex::Common::ToolBox::Has<SoundController>() &&
      Plovex::Common::ToolBox::Get<SoundController>() == this)
    Plovex::Common::ToolBox::Remove<SoundController>();
}

void SoundController::HandleSignal(const Data::SignalUserSettingsChanged&) {
  // Reads the store anew instead of taking values from the signal, and replaces the cache so that
  // later sounds and haptics see the change.
  userSettings = Data::DataUserSettings::Load();
  FollowSoundSwitch(*userSettings);
}

const Data::DataUserSettings& SoundController::Settings() {
  if (!userSettings) userSettings = Data::DataUserSettings::Load();
  return *userSettings;
}

bool SoundController::EnabledSound() {
  return Settings().EnabledSound;
}

bool SoundController::EnabledVibration() {
  return Settings().EnabledVibration;
}

void SoundController::PlayAudio(const Engine::AssetRef<Engine::AudioClip>& clip) {
  if (!EnabledSound() || !audioSource) return;
  audioSource->PlayOneShot(clip);
}

void SoundController::PlayTaptic(Configs::TapticTypes type) {
  if (!EnabledVibration()) return;
  using Configs::TapticTypes;
  using Platform::HapticPattern;
  HapticPattern pattern;
  switch (type) {
    case TapticTypes::Light:
      pattern = HapticPattern::LightImpact;
      break;
    case TapticTypes::Medium:
      pattern = HapticPattern::MediumImpact;
      break;
    case TapticTypes::Hard:
      pattern = HapticPattern::HeavyImpact;
      break;
    case TapticTypes::Success:
      pattern = HapticPattern::Success;
      break;
    case TapticTypes::Warning:
      pattern = HapticPattern::Warning;
      break;
    case TapticTypes::Error:
      pattern = HapticPattern::Error;
      break;
    default:
      // A type without a case above gives no haptic; going on would play a pattern that was never
      // set.
      return;
  }
  Platform::HapticsService::Current().Play(pattern);
}

bool SoundController::HasTaptic() {
  if (ConfigTaptic) return true;
  if (!reportedNoTaptic) logger.LogError("no ConfigTaptic is set: its events give no haptic");
  // Keeps the error to one line, however many events ask.
  reportedNoTaptic = true;
  return false;
}

void SoundController::PlayUi() {
  if (HasTaptic()) PlayTaptic(ConfigTaptic->Ui);
}
void SoundController::PlayUiDialog() {
  if (HasTaptic()) PlayTaptic(ConfigTaptic->UiDialog);
}
void SoundController::PlayAlarm() {
  if (HasTaptic()) PlayTaptic(ConfigTaptic->Alarm);
}
void SoundController::PlayFoundCorvan() {
  if (HasTaptic()) PlayTaptic(ConfigTaptic->FoundCorvan);
}
void SoundController::PlayCollision() {
  if (HasTaptic()) PlayTaptic(ConfigTaptic->Collision);
}
void SoundController::PlayAddMoney() {
  if (HasTaptic()) PlayTaptic(ConfigTaptic->CollectMoney);
}

void SoundController::PlayCollectMoney() {
  // Fixed here rather than authored, so it works without a ConfigTaptic; PlayAddMoney is the
  // method that gives the authored CollectMoney haptic.
  PlayTaptic(Configs::TapticTypes::Hard);
  PlayGold();
}

void SoundController::PlayGold() {
  if (ConfigSounds) PlayAudio(ConfigSounds->Gold);
}
void SoundController::PlayVictory() {
  if (ConfigSounds) PlayAudio(ConfigSounds->Victory);
}
void SoundController::PlayRadioRetreat() {
  if (ConfigSounds) PlayAudio(ConfigSounds->RadioRetreat);
}
void SoundController::PlayAirStrike() {
  if (ConfigSounds) PlayAudio(ConfigSounds->AirStrike);
}
void SoundController::PlayHealing() {
  if (ConfigSounds) PlayAudio(ConfigSounds->Healing);
}

void SoundController::PlayDeath() {
  if (!ConfigSounds) return;
  const auto& sounds = ConfigSounds->DeathSounds;
  if (sounds.empty()) return;  // reported at creation
  const auto n = static_cast<int32_t>(sounds.size());
  // With three sounds the index runs 0, 1, 2, 0. The turn moves on even when sound is off, as
  // PlayAudio then just returns.
  PlayAudio(sounds[static_cast<size_t>(deathSoundIndex % n)]);
  deathSoundIndex = (deathSoundIndex + 1) % n;  // the same turn as counting up, without overflow
}

void SoundController::PlayShoot() { PlayShoot(nullptr); }

void SoundController::PlayShoot(const Engine::AssetRef<Engine::AudioClip>& clip) {
  if (!EnabledSound()) return;
  // The search starts at the front each time, so later players come into use only when shots
  // overlap. A shot that finds no idle player is dropped rather than cutting another one short.
  for (const Engine::Ref<Engine::AudioSource>& ref : shootingPool) {
    Engine::AudioSource* player = ref.Get();
    if (player == nullptr || player->IsPlaying()) continue;
    // Without a clip the player uses the one it holds: the one dealt to it at creation, or that of
    // the last weapon that used it.
    if (clip) player->Clip = clip;
    // Set afresh for each shot, around 1 and not around the previous pitch, so the deviations do
    // not add up.
    player->Pitch = 1 + Engine::Random::Range(-kShotPitchSpread, kShotPitchSpread);
    player->Play();
    return;
  }
}

}  // namespace Corvans::Controllers
