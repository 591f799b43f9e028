#pragma once
// Signals: money.
#include <cstdint>

namespace Corvans {

struct SignalAddMoney {
  int64_t Money = 0;  // the change, negative when spending
};

struct SignalAddHardCurrency {
  int64_t HardCurrency = 0;  // the change
};

struct SignalUpdateRewardTimer {};

}  // namespace Corvans
