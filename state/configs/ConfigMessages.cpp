/*
 * Registers the message keys with their common display time, and passes a message on to the
 * interface as a signal. The sender needs no reference to whatever shows it.
 */
#include "state/configs/ConfigMessages.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "engine/data/TypeBuilder.h"

namespace Corvans::Configs {

void ConfigMessages::Describe(Engine::TypeBuilder<ConfigMessages>& t) {
  using M = ConfigMessages;
  t.Field("CommonShowTime", &M::CommonShowTime)
      .Field("StartLevelTutorial", &M::StartLevelTutorial)
      .Field("TutorialShootingLine", &M::TutorialShootingLine)
      .Field("TutorialNiceWork", &M::TutorialNiceWork)
      .Field("TutorialGoNextPosition", &M::TutorialGoNextPosition)
      .Field("StartLevelCommon", &M::StartLevelCommon)
      .Field("RewardedVideoIsNotAvailable", &M::RewardedVideoIsNotAvailable)
      .Field("Retreat", &M::Retreat)
      .Field("NiceWork", &M::NiceWork)
      .Field("MissionComplete", &M::MissionComplete);
}

void ConfigMessages::SendMessage(const std::string& message) const {
  // Each message gets the same CommonShowTime, which is 0 unless authored. The text is passed as
  // given, with no check that it is one of the keys above.
  Plovex::Common::ToolBox::Signals().Send(Corvans::SignalUIShowMessage(CommonShowTime, message));
}

}  // namespace Corvans::Configs
