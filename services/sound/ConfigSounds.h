#pragma once
// The game's short sounds. DeathSounds and ShootSounds must not be empty: deaths rotate
// through the one, the pooled shot players take the other in turn. Buy, Shoot, Music and the
// mixer group are authored but not played.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigSounds : public Engine::Asset {
 public:
  Engine::AssetRef<Engine::AudioClip> Buy;
  Engine::AssetRef<Engine::AudioClip> Shoot;
  Engine::AssetRef<Engine::AudioClip> Victory;
  Engine::AssetRef<Engine::AudioClip> Music;
  Engine::AssetRef<Engine::AudioClip> RadioRetreat;
  Engine::AssetRef<Engine::AudioClip> AirStrike;
  Engine::AssetRef<Engine::AudioClip> Healing;
  Engine::AssetRef<Engine::AudioClip> Gold;
  std::vector<Engine::AssetRef<Engine::AudioClip>> DeathSounds;
  std::vector<Engine::AssetRef<Engine::AudioClip>> ShootSounds;
  std::string ShootingAudioMixer;  // the name of the shots' mixer group

  static void Describe(Engine::TypeBuilder<ConfigSounds>& t);
};

}  // namespace Corvans::Configs
