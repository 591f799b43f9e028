#pragma once
// The upgrades of one row bought during one opening of the upgrades dialog, reported in
// batches: one analytics event per run of purchases in the same currency, sent when the
// currency changes or the dialog closes.
#include <cstdint>
#include <string>

#include "state/analytics/CommonContext.h"
#include "state/configs/PriceType.h"

namespace Corvans::UI {

class UpgradeItemAnalytics {
 public:
  std::string Key;
  int Counter = 0;            // upgrades bought and not yet reported
  int UpgradeLevel = 0;       // the level reached by the last upgrade bought
  int64_t CurrencyMinus = 0;  // currency spent since the last report
  Data::PriceType LastPriceType = Data::PriceType::FREE;

  UpgradeItemAnalytics() = default;
  explicit UpgradeItemAnalytics(std::string key) : Key(std::move(key)) {}

  void UpgradeItem(int lastLevel, int64_t price, Data::PriceType priceType);
  void Push(const Controllers::CommonContext& context);
};

}  // namespace Corvans::UI
