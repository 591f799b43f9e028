#pragma once
// Writes the JSON of event parameters straight into a reused text buffer: no intermediate
// document, so a buffer that has grown to an event's size takes the next one without
// allocating. Integers stay integers, floating-point numbers always show a fraction or an
// exponent (so a reader can tell 3.0 from 3), and numbers JSON cannot hold are written as null.
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsValues.h"

namespace Platform::EventJson {

void AppendString(std::string& out, std::string_view text);
void AppendValue(std::string& out, const AnalyticsValue& value);
void AppendValue(std::string& out, const CloudValue& value);

// {"key":value,...} in the given order.
void Write(std::string& out, const AnalyticsParameters& parameters);
void Write(std::string& out, const TextParameters& parameters);
void Write(std::string& out, const CloudParameters& parameters);

}  // namespace Platform::EventJson
