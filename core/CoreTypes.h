#pragma once

namespace Plovex {

// Makes the core library's component and asset types known by name to authored data.
void RegisterCoreTypes();

}  // namespace Plovex
