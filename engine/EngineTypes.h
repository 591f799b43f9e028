#pragma once

namespace Engine {

// Makes the engine's component and asset types known by name to authored data.
void RegisterEngineTypes();

}  // namespace Engine
