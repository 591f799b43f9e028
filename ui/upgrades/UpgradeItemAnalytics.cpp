/*
 * Sums purchases in the fields until Push sends and clears them; the last run waits for an outside
 * Push.
 */
#include "ui/upgrades/UpgradeItemAnalytics.h"

#include "services/analytics/Analytics.h"
#include "state/controllers/DataHelper.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

void UpgradeItemAnalytics::UpgradeItem(int lastLevel, int64_t price, Data::PriceType priceType) {
  // Must precede the updates below, so the old run is reported under its own price type.
  if (priceType != LastPriceType) Push(GameData().NewContext());
  LastPriceType = priceType;
  Counter += 1;
  UpgradeLevel = lastLevel;
  // Other price types raise Counter but add no spending.
  if (priceType == Data::PriceType::SOFT || priceType == Data::PriceType::HARD) CurrencyMinus += price;
}

void UpgradeItemAnalytics::Push(const Controllers::CommonContext& context) {
  if (Counter <= 0) return;
  Controllers::Analytics::OnGameUpgradeItem(context, Key, UpgradeLevel, CurrencyMinus, LastPriceType);
  CurrencyMinus = 0;
  Counter = 0;
}

}  // namespace Corvans::UI
