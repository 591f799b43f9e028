/*
 * Ties each placement to its authored name and its analytics code in one table, from which both
 * functions answer. EnumEntries hands out names and values, copied once into an array of their
 * own. GetPlacementCode uses the value as the row index, so a new placement needs its row at
 * exactly that position.
 */
#include "services/analytics/RewardedVideoPlacement.h"

#include <iterator>

namespace Corvans::Controllers {

namespace {
using P = RewardedVideoPlacement;
// Name and code are separate because they can differ: BOOST_UP_INCOME carries
// "boost_up_base_income".
struct Placement {
  Engine::EnumEntry<P> entry;
  const char* code;
};
// In value order: the value is the index.
const Placement kPlacements[] = {
    {{"IMPROVEMENT_1", P::IMPROVEMENT_1}, "improve_1"},
    {{"IMPROVEMENT_2", P::IMPROVEMENT_2}, "improve_2"},
    {{"REVIVE", P::REVIVE}, "revive"},
    {{"RECOVERY", P::RECOVERY}, "recovery"},
    {{"UPGRADE_NUMBER", P::UPGRADE_NUMBER}, "upgrade_number"},
    {{"UPGRADE_ATTACK", P::UPGRADE_ATTACK}, "upgrade_attack"},
    {{"UPGRADE_HEALTH", P::UPGRADE_HEALTH}, "upgrade_health"},
    {{"NONE", P::NONE}, ""},
    {{"BONUS_LEVEL_REVIVE", P::BONUS_LEVEL_REVIVE}, "bonus_level_revive"},
    {{"RESTART_LEVEL", P::RESTART_LEVEL}, "restart_level"},
    {{"GET_NEW_MISSIONS", P::GET_NEW_MISSIONS}, "get_new_missions"},
    {{"GET_SKIN", P::GET_SKIN}, "get_skin"},
    {{"GET_SKIN_BOOST", P::GET_SKIN_BOOST}, "get_skin_boost"},
    {{"GET_SKIN_MENU", P::GET_SKIN_MENU}, "get_skin_menu"},
    {{"BUY_BASE_UPGRADE", P::BUY_BASE_UPGRADE}, "buy_base_upgrade"},
    {{"BASE_DOUBLE_EARNED", P::BASE_DOUBLE_EARNED}, "base_double_earned"},
    {{"START_BONUS_LEVEL", P::START_BONUS_LEVEL}, "start_bonus_level"},
    {{"SHOP_GET_HARD", P::SHOP_GET_HARD}, "shop_get_hard"},
    {{"BOOST_UP_INCOME", P::BOOST_UP_INCOME}, "boost_up_base_income"},
};

// A span needs the entries side by side, without the codes between them; the static array outlives
// the call.
const Engine::EnumEntry<P>* Entries() {
  static Engine::EnumEntry<P> entries[std::size(kPlacements)];
  for (size_t i = 0; i < std::size(kPlacements); ++i) entries[i] = kPlacements[i].entry;
  return entries;
}
}  // namespace

std::span<const Engine::EnumEntry<RewardedVideoPlacement>> EnumEntries(RewardedVideoPlacement*) {
  static const Engine::EnumEntry<P>* entries = Entries();
  return {entries, std::size(kPlacements)};
}

const char* GetPlacementCode(RewardedVideoPlacement placement) {
  // A negative value becomes a huge index here, so the one bound check covers both ends.
  const auto i = static_cast<size_t>(placement);
  return i < std::size(kPlacements) ? kPlacements[i].code : "";
}

}  // namespace Corvans::Controllers
