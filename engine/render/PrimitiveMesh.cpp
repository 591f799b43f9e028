/*
 * Pairs each primitive shape with its name in a static table; the unnamed pointer parameter is
 * never read and only selects the overload.
 */
#include "engine/render/PrimitiveMesh.h"

namespace Engine {

namespace {
const EnumEntry<PrimitiveMesh> kMeshes[] = {
    {"Box", PrimitiveMesh::Box},           {"Sphere", PrimitiveMesh::Sphere},
    {"Cylinder", PrimitiveMesh::Cylinder}, {"Capsule", PrimitiveMesh::Capsule},
    {"Plane", PrimitiveMesh::Plane},       {"Quad", PrimitiveMesh::Quad}};
}
std::span<const EnumEntry<PrimitiveMesh>> EnumEntries(PrimitiveMesh*) {
  return kMeshes;
}

}  // namespace Engine
