#pragma once
// Signals: abilities, upgrades and improvements.
#include "core/types/AbilityType.h"

namespace Corvans::UI {
// One offered improvement, defined with the improvements dialog.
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
