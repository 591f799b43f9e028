#pragma once

namespace Engine::UI {

// Makes the interface toolkit's components and assets known by name to authored data.
void RegisterUITypes();

}  // namespace Engine::UI
