#pragma once
// Signal catalogue (Part 1.3): abilities, upgrades and improvements.
#include "core/types/AbilityType.h"

namespace Corvans::UI {
// One offered improvement (Part 4.2), defined by that Part.
class ViewImprovement;
}  // namespace Corvans::UI

namespace Corvans {

struct SignalAbilityGrenade {};
struct SignalAbilityAirStrike {};
struct SignalAbilityAidKit {};

struct SignalUIPunchAbility {
  ::Corvans::Configs::AbilityType AbilityType = ::Corvans::Configs::AbilityType::ATACK;
};

struct SignalUIGrenadeTutorial {};
struct SignalUpgradeCharacter {};
struct SignalUIShowDialogUpgrades {};
struct SignalUIHideDialogUpgrades {};
struct SignalUIShowDialogImprovements {};
struct SignalUIHideDialogImprovements {};

struct SignalUIChoiceImprovement {
  // The chosen improvement, owned by the dialog that offers it.
  UI::ViewImprovement* Improvement = nullptr;
};

struct SignalUpgradeCorvansBase {};

}  // namespace Corvans

namespace Corvans::UI {

struct SignalUIUpdateAbilities {};
struct SignalOnClickButtonRecovery {};

}  // namespace Corvans::UI
