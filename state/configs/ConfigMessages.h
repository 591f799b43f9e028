#pragma once
// The keys of the messages a level shows, and how long they stay.
#include <string>

#include "engine/data/Asset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigMessages : public Engine::Asset {
 public:
  float CommonShowTime = 0;
  std::string StartLevelTutorial;
  std::string TutorialShootingLine;
  std::string TutorialNiceWork;
  std::string TutorialGoNextPosition;
  std::string StartLevelCommon;
  std::string RewardedVideoIsNotAvailable;
  std::string Retreat;
  std::string NiceWork;
  std::string MissionComplete;

  static void Describe(Engine::TypeBuilder<ConfigMessages>& t);
  // Asks the message panel to show `message` for CommonShowTime seconds.
  void SendMessage(const std::string& message) const;
};

}  // namespace Corvans::Configs
