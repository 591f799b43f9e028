#pragma once

namespace Corvans::App {

// Every component and asset type the executable's authored data may name.
void RegisterAppTypes();

}  // namespace Corvans::App
