#pragma once
// Signals: menu, messages, missions and services.
#include <cstdint>
#include <string>
#include <utility>

#include "core/types/MissionType.h"
#include "platform/remoteconfig/FetchOperation.h"

namespace Corvans {

struct SignalUIChooseLevel {
  int32_t Level = 0;  // the level number of the map point
  bool IsBonus = false;
};

struct SignalUIShowMessage {
  float ShowTime = 0;            // seconds; -1: the panel's default
  std::string Message;           // text, or a localization key
  bool Localized = false;        // true: Message is already localized text
  bool MissionComplete = false;  // use the mission-complete look

  explicit SignalUIShowMessage(std::string message) : ShowTime(-1), Message(std::move(message)) {}
  SignalUIShowMessage(float showTime, std::string message)
      : ShowTime(showTime), Message(std::move(message)) {}
  SignalUIShowMessage(float showTime, std::string message, bool localized)
      : ShowTime(showTime), Message(std::move(message)), Localized(localized) {}
};

struct SignalUIHideMessage {};
struct SignalShowAndroidInappReview {};

}  // namespace Corvans

namespace Corvans::UI {

struct SignalUIOnClickMissions {};
struct SignalUIHideButtonMissions {};

}  // namespace Corvans::UI

namespace Corvans::Missions {

struct SignalMissionEvent {
  MissionType Type = MissionType::KILL_ENEMIES;
};

struct SignalDiscardMissionEvent {
  MissionType Type = MissionType::KILL_ENEMIES;
  int32_t Value = 0;  // the amount to take back
};

struct SignalMissionUpdate {};

}  // namespace Corvans::Missions

namespace Corvans::Data {

struct SignalUserSettingsChanged {};

}  // namespace Corvans::Data

namespace Corvans::Helpers {

struct SignalRemoteServicesInit {
  bool Available = false;  // whether the remote services are usable
};

struct SignalRemoteConfigFetched {
  Platform::FetchOperation Task;  // the finished fetch operation
};

}  // namespace Corvans::Helpers
