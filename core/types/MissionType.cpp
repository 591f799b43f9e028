/*
 * Holds the mission names beside their values in a constant table and exposes it as a span.
 */
#include "core/types/MissionType.h"

namespace Corvans::Missions {

namespace {
// Names equal the enumerators' spelling. Changing a string alters only the text form; the integers
// that saves hold come from the enum.
const Engine::EnumEntry<MissionType> kEntries[] = {
    {"KILL_ENEMIES", MissionType::KILL_ENEMIES},
    {"GET_RANKS", MissionType::GET_RANKS},
    {"GET_GENERALS", MissionType::GET_GENERALS},
    {"KILL_ENEMIES_GRENADE", MissionType::KILL_ENEMIES_GRENADE},
    {"BUY_SOLDIERS", MissionType::BUY_SOLDIERS},
    {"COMPLETE_ENEMY_BASES", MissionType::COMPLETE_ENEMY_BASES},
    {"RESCUE_HOSTAGES", MissionType::RESCUE_HOSTAGES},
    {"USE_AIR_STRIKE", MissionType::USE_AIR_STRIKE},
    {"COMPLETE_ENEMY_BASES_HELICOPTER", MissionType::COMPLETE_ENEMY_BASES_HELICOPTER},
    {"USE_AID_KIT", MissionType::USE_AID_KIT},
};
}  // namespace

std::span<const Engine::EnumEntry<MissionType>> EnumEntries(MissionType*) { return kEntries; }

}  // namespace Corvans::Missions
