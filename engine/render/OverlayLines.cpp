/*
 * Keeps one file-local pointer to the live set of lines: the constructor asserts that it is null,
 * the destructor resets it.
 */
#include "engine/render/OverlayLines.h"

#include "engine/core/Assert.h"

namespace Engine {

namespace {
OverlayLines* current = nullptr;
}  // namespace

OverlayLines::OverlayLines() {
  CORVANS_ASSERT(current == nullptr, "only one set of overlay lines may exist at a time");
  current = this;
}

OverlayLines::~OverlayLines() {
  current = nullptr;
}

OverlayLines* OverlayLines::Current() {
  return current;
}

}  // namespace Engine
