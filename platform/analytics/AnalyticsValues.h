#pragma once
// The values analytics events carry, in the forms the analytics services take: named values
// of any of the game's types, named texts, and the cloud service's named 64-bit integers,
// floating-point numbers and texts. Each list keeps the order its entries were added in; that
// order is what the services receive and record.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

using AnalyticsValue = std::variant<bool, int32_t, int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string Key;
  AnalyticsValue Value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

struct TextParameter {
  std::string Key;
  std::string Value;
};
using TextParameters = std::vector<TextParameter>;

using CloudValue = std::variant<int64_t, double, std::string>;

struct CloudParameter {
  std::string Key;
  CloudValue Value;
};
using CloudParameters = std::vector<CloudParameter>;

}  // namespace Platform
