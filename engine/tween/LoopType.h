#pragma once

namespace Engine {

// How a tween with several loops plays them: each from the start, or every second one
// backwards ("back and forth").
enum class LoopType { Restart = 0, Yoyo = 1 };

}  // namespace Engine
