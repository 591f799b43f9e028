#pragma once
// Signals: level start, movement and loading. Signals are plain value
// records with the Part's field names in declaration order; unset fields are zero, false or
// empty. Receivers take them as `const T&` (IReceive<T>), so a send copies nothing.

namespace Engine {
class SceneObject;
}

// The core library's own signal: no namespace.
struct SignalStartMoving {};

namespace Corvans {

struct SignalLevelLoaded {
  // The loaded level's root scene object: valid for the duration of the send; a receiver
  // that keeps it holds an Engine::Ref.
  Engine::SceneObject* Level = nullptr;
};

struct SignalUILoadingScreenClosed {};

}  // namespace Corvans

namespace Corvans::UI {

struct SignalUIShowLoadingScreen {};

}  // namespace Corvans::UI
