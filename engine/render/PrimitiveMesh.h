#pragma once
// The shapes the renderer draws. Every shape fills a box of its renderer's Size, centred on
// the renderer's Center (object space): a Plane lies in x-z, a Quad in x-y, a Cylinder and a
// Capsule stand along y.
#include <span>

#include "engine/data/EnumEntry.h"

namespace Engine {

enum class PrimitiveMesh { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Plane = 4, Quad = 5 };
std::span<const EnumEntry<PrimitiveMesh>> EnumEntries(PrimitiveMesh*);

}  // namespace Engine
