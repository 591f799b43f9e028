#pragma once
// The one JSON type of the project: keys keep their insertion order, so records are written
// in field declaration order. Only the forward declaration is pulled in here.
#include <nlohmann/json_fwd.hpp>

namespace Engine {
using Json = nlohmann::ordered_json;
}
