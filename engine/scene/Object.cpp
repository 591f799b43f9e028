/*
 * Keeps the process-wide table that turns handles into object pointers. An object takes a slot in
 * its constructor and returns it in its destructor; in between it can be marked dying, which hides
 * it from normal lookups while its memory still exists. Freed slots are reused under a new
 * generation, so a handle to an earlier occupant stops matching.
 */
#include "engine/scene/Object.h"

#include <vector>

#include "engine/core/Assert.h"

namespace Engine {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  bool dying = false;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so index 0 is always null
  std::vector<uint32_t> freeList;
  size_t live = 0;
  int nextInstanceId = 1;
};
Table& table() {
  // Allocated once and never deleted, so objects destroyed during static destruction can still
  // unregister.
  static Table* t = new Table();
  return *t;
}
}  // namespace

Object::Object() : handle_(ObjectTable::Register(this)), instanceId_(ObjectTable::NextInstanceId()) {}

Object::~Object() { ObjectTable::Unregister(handle_); }

bool Object::IsAlive() const { return !ObjectTable::IsDying(handle_); }

ObjectHandle ObjectTable::Register(Object* obj) {
  Table& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[index];
  s.object = obj;
  s.dying = false;
  ++t.live;
  return {index, s.generation};
}

void ObjectTable::Unregister(ObjectHandle h) {
  Table& t = table();
  CORVANS_ASSERT(h.index < t.slots.size() && t.slots[h.index].generation == h.generation, "stale object handle");
  Slot& s = t.slots[h.index];
  s.object = nullptr;
  s.dying = false;
  // Outdates the old occupant's handles: once slot 5 goes from generation 1 to 2, handle {5, 1}
  // resolves to null even after the slot is reused. Zero is skipped on wrap-around because it
  // means null.
  if (++s.generation == 0) s.generation = 1;
  t.freeList.push_back(h.index);
  --t.live;
}

Object* ObjectTable::Resolve(ObjectHandle h) {
  Table& t = table();
  if (h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.generation == h.generation && !s.dying ? s.object : nullptr;
}

Object* ObjectTable::ResolveEvenIfDying(ObjectHandle h) {
  Table& t = table();
  if (h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

void ObjectTable::MarkDying(ObjectHandle h) {
  Table& t = table();
  if (h.index < t.slots.size() && t.slots[h.index].generation == h.generation) t.slots[h.index].dying = true;
}

bool ObjectTable::IsDying(ObjectHandle h) {
  Table& t = table();
  if (h.index >= t.slots.size()) return true;
  const Slot& s = t.slots[h.index];
  // A stale or null handle counts as dying too: {0, 0} meets slot 0, whose generation is 1.
  return s.generation != h.generation || s.dying;
}

size_t ObjectTable::LiveCount() { return table().live; }

void ObjectTable::ResetInstanceIds() { table().nextInstanceId = 1; }

int ObjectTable::NextInstanceId() { return table().nextInstanceId++; }

}  // namespace Engine
