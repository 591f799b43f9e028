/*
 * Keeps each listed component's index in the component itself, through the slot_ member pointer,
 * with -1 for unlisted. Remove can then blank the entry without searching its bucket, and Compact
 * rewrites the indices as it closes the gaps.
 */
#include "engine/scene/UpdateList.h"

#include "engine/core/Assert.h"
#include "engine/scene/Component.h"

namespace Engine {

void UpdateList::Add(Component* c, int order) {
  CORVANS_ASSERT(c->*slot_ < 0, "component added to an update list twice");
  auto& items = buckets_[order];
  c->*slot_ = static_cast<int>(items.size());
  items.push_back(c);
  ++count_;
}

// The order must be the one given to Add, since it selects the bucket that the slot indexes.
// Removing an unlisted component does nothing.
void UpdateList::Remove(Component* c, int order) {
  int slot = c->*slot_;
  if (slot < 0) return;
  auto& items = buckets_[order];
  CORVANS_ASSERT(static_cast<size_t>(slot) < items.size() && items[slot] == c, "update list slot out of step");
  items[slot] = nullptr;
  c->*slot_ = -1;
  --count_;
  ++holes_;
}

void UpdateList::Compact() {
  // Moving entries while ForEach runs would shift them under its index, so some could be skipped.
  if (holes_ == 0 || iterating_ > 0) return;
  for (auto& [order, items] : buckets_) {
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      if (Component* c = items[i]) {
        c->*slot_ = static_cast<int>(out);
        items[out++] = c;
      }
    }
    items.resize(out);
  }
  holes_ = 0;
}

}  // namespace Engine
