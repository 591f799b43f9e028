// The game's events: each refreshes the session, starts from the common parameters and adds
// its own keys in the order the analytics services expect them.
#include <string>

#include "platform/storage/Preferences.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsPrefs.h"

namespace Corvans::Controllers {

namespace {
namespace Prefs = AnalyticsPrefs;
using Platform::Preferences;

// A negative number means no level and gives an empty text, the same rule CommonParameters
// applies.
std::string LevelText(int number) { return number < 0 ? std::string() : std::to_string(number); }

std::string BonusLevelCode(Configs::LevelType type) {
  switch (type) {
    case Configs::LevelType::NIGHT: return "hostages";
    case Configs::LevelType::HELICOPTER: return "helicopter";
    default: return "unknown";
  }
}

// Gives the value as text; keys such as is_restarted carry a real boolean instead.
std::string BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

// Begin changes only this function's copy of the context. It runs before the consent check in
// OnEvent, so the session is looked up even for an event that is then dropped.
void Analytics::Report(CommonContext ctx, std::string_view name) { OnEvent(name, Begin(ctx, 0)); }

void Analytics::ReportRestarted(CommonContext ctx, std::string_view name, bool isRestarted) {
  Parameters p = Begin(ctx, 1);
  p.push_back({"is_restarted", isRestarted});
  OnEvent(name, p);
}

void Analytics::ReportStep(CommonContext ctx, std::string_view name, int step) {
  Parameters p = Begin(ctx, 1);
  p.push_back({"step_number", static_cast<int32_t>(step)});
  OnEvent(name, p);
}

void Analytics::ReportOffer(CommonContext ctx, std::string_view name, RewardedVideoPlacement placement,
                            bool doubleOffer) {
  Parameters p = Begin(ctx, 2);
  // Made a string explicitly, so the parameter holds text and does not depend on how a character
  // pointer converts to the value type.
  p.push_back({"placement", std::string(GetPlacementCode(placement))});
  p.push_back({"double_offer", doubleOffer});
  OnEvent(name, p);
}

void Analytics::OnGameStartLevel(CommonContext ctx, bool isRestarted) {
  // The sub-level stored during the previous level goes too; otherwise this event would report it
  // as its own.
  if (Preferences::HasKey(Prefs::CashCurrentLevel)) {
    Preferences::DeleteKey(Prefs::CashCurrentLevel);
    Preferences::DeleteKey(Prefs::CashLastSubLevel);
  }
  // Stored before the event is built, because CommonParameters prefers this key to the context.
  // With level 5, "5" is written here and read back as level_number. The write does not depend on
  // consent.
  Preferences::SetString(Prefs::CashCurrentLevel, LevelText(ctx.LevelNumber));
  Preferences::Save();
  ReportRestarted(ctx, "game_start_level", isRestarted);
}

void Analytics::OnGameStartSubLevel(CommonContext ctx, bool isRestarted) {
  // Only positive sub-levels are stored. For 0 or less the key is removed, so the event falls back
  // to the context: 0 is sent as "0" and -1 as an empty text.
  if (ctx.SubLevelNumber > 0) Preferences::SetString(Prefs::CashLastSubLevel, std::to_string(ctx.SubLevelNumber));
  else if (Preferences::HasKey(Prefs::CashLastSubLevel)) Preferences::DeleteKey(Prefs::CashLastSubLevel);
  ReportRestarted(ctx, "game_start_sublevel", isRestarted);
}

void Analytics::OnGameCompleteSublevel(CommonContext ctx, bool isRestarted) {
  ReportRestarted(ctx, "game_complete_sublevel", isRestarted);
}

void Analytics::OnGameCompleteLevel(CommonContext ctx, bool isRestarted) {
  ReportRestarted(ctx, "game_complete_level", isRestarted);
}

void Analytics::OnGameFailSublevel(CommonContext ctx, bool isRestarted) {
  ReportRestarted(ctx, "game_fail_sublevel", isRestarted);
}

void Analytics::OnGameReviveSublevel(CommonContext ctx, bool isRestarted) {
  ReportRestarted(ctx, "game_revive_sublevel", isRestarted);
}

void Analytics::OnStartBonusLevel(CommonContext ctx, Configs::LevelType levelType, bool isRestarted) {
  // One code serves both the event and the stored preference, so the two cannot differ.
  const std::string code = BonusLevelCode(levelType);
  Parameters p = Begin(ctx, 2);
  p.push_back({"level_type", code});
  p.push_back({"is_restarted", isRestarted});
  OnEvent("game_start_bonuslevel", p);
  // The key marks a bonus level in progress: it is set here and removed by OnCompleteBonusLevel.
  // It is written whether or not the event passed the consent gate.
  Preferences::SetString(Prefs::CurrentBonusLevel, code);
  Preferences::Save();
}

void Analytics::OnCompleteBonusLevel(CommonContext ctx, Configs::LevelType levelType, bool isRestarted, bool result,
                                     int hostageSaved) {
  // Room for four extras, although hostages_saved may be left out.
  Parameters p = Begin(ctx, 4);
  p.push_back({"level_type", BonusLevelCode(levelType)});
  p.push_back({"result", std::string(result ? "win" : "lose")});
  // Zero is a real result and is sent; only a negative count omits the key.
  if (hostageSaved >= 0) p.push_back({"hostages_saved", static_cast<int32_t>(hostageSaved)});
  p.push_back({"is_restarted", isRestarted});
  OnEvent("game_complete_bonuslevel", p);
  // Removed for a win and a loss alike, so the key does not outlive the bonus level.
  Preferences::DeleteKey(Prefs::CurrentBonusLevel);
  Preferences::Save();
}

void Analytics::OnGameIncreaseCurrency(CommonContext ctx, int64_t coins, Data::PriceType priceType,
                                       const std::string& itemName) {
  // The balances among the common parameters are those the caller put in the context; the amount
  // gained travels separately and is not added to them.
  Parameters p = Begin(ctx, 3);
  p.push_back({"currency_plus", coins});
  p.push_back({"currency_type", Data::PriceTools::ToStringCode(priceType)});
  p.push_back({"item_name", itemName});
  OnEvent("game_increase_currency", p);
}

void Analytics::OnOpenUpgrades(CommonContext ctx) { Report(ctx, "shop_open"); }
void Analytics::OnCloseUpgrades(CommonContext ctx) { Report(ctx, "shop_close"); }
void Analytics::OnOpenBaseUpgradeScreen(CommonContext ctx) { Report(ctx, "base_screen_open"); }

void Analytics::OnGameUpgradeItem(CommonContext ctx, const std::string& itemName, int upgradeLevel, int64_t coinsMinus,
                                  Data::PriceType priceType) {
  // One text feeds both is_rewarded and Is_free, so they always agree: "True" for an upgrade paid
  // with a reward offer, "False" for any other price type.
  const std::string rewarded = BoolText(priceType == Data::PriceType::REWORDED_VIDEO);
  Parameters p = Begin(ctx, 6);
  // Keys go out exactly as spelled, so this one differs from the item_name of
  // OnGameIncreaseCurrency. Changing the case would change the parameter's name.
  p.push_back({"Item_name", itemName});
  p.push_back({"upgrade_level", static_cast<int32_t>(upgradeLevel)});
  p.push_back({"is_rewarded", rewarded});
  p.push_back({"Is_free", rewarded});
  p.push_back({"currency_minus", coinsMinus});
  p.push_back({"currency_type", Data::PriceTools::ToStringCode(priceType)});
  OnEvent("game_upgrade_item", p);
}

void Analytics::OnGameUseGrenade(CommonContext ctx) { Report(ctx, "game_use_grenade"); }
void Analytics::OnGameUseAirforce(CommonContext ctx) { Report(ctx, "game_use_airforce"); }
void Analytics::OnGameUseAidHelp(CommonContext ctx) { Report(ctx, "game_use_medkit"); }

void Analytics::OnDailyRewardComplete(CommonContext ctx, int day) {
  Parameters p = Begin(ctx, 1);
  // The day is used as given, without a range check: 3 becomes "day_3".
  p.push_back({"reward_id", "day_" + std::to_string(day)});
  OnEvent("game_dailyreward_complete", p);
}

void Analytics::OnOfferShowPopup(CommonContext ctx, RewardedVideoPlacement placement, bool doubleOffer) {
  ReportOffer(ctx, "offer_show_popup", placement, doubleOffer);
}
void Analytics::OnOfferAcceptPopup(CommonContext ctx, RewardedVideoPlacement placement, bool doubleOffer) {
  ReportOffer(ctx, "offer_accept_popup", placement, doubleOffer);
}
void Analytics::OnOfferSkipPopup(CommonContext ctx, RewardedVideoPlacement placement, bool doubleOffer) {
  ReportOffer(ctx, "offer_skip_popup", placement, doubleOffer);
}

// The step number is sent beside the name and gives the tutorial's order: these four events take 1
// to 4, and the upgrade steps continue from there.
void Analytics::OnTutorialTap(CommonContext ctx) { ReportStep(ctx, "tutorial_complete_step_tap", 1); }
void Analytics::OnTutorialStopLine1(CommonContext ctx) { ReportStep(ctx, "tutorial_complete_step_stopline1", 2); }
void Analytics::OnTutorialStopLine2(CommonContext ctx) { ReportStep(ctx, "tutorial_complete_step_stopline2", 3); }
void Analytics::OnTutorialSuccess(CommonContext ctx) { ReportStep(ctx, "tutorial_complete_step_success", 4); }

void Analytics::OnTutorialCompleteUpgradeStep(CommonContext ctx, int step) {
  // Step 1 is sent as "tutorial_complete_step_upgrade1" with number 5, and step 3 with number 7,
  // which leaves 8 for the base upgrade below. The joined name is a temporary that lives until
  // ReportStep returns, so passing it as a view is valid as long as nothing keeps the view.
  ReportStep(ctx, "tutorial_complete_step_upgrade" + std::to_string(step), step + 4);
}

void Analytics::OnTutorialCompleteUpgradeBase(CommonContext ctx) {
  // The fixed 8 follows the upgrade steps 1 to 3; a further upgrade step would have the same
  // number, so this one would have to move.
  ReportStep(ctx, "tutorial_complete_step_upgradebase", 8);
}

}  // namespace Corvans::Controllers
