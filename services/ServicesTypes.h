#pragma once

namespace Corvans {

// Makes the platform-service types (sound and haptics, localization, reward offers, analytics)
// known by name to authored data.
void RegisterServicesTypes();

}  // namespace Corvans
