/*
 * Holds the enabled renderers, cameras and lights as raw pointers, reached through one global
 * pointer that is set while a registry exists. Each renderer stores its own slot, so it is added
 * and removed without a search; cameras and lights are searched linearly.
 */
#include "engine/render/RendererRegistry.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"

namespace Engine {

namespace {
RendererRegistry* currentRegistry = nullptr;

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void CollectEnabled(RendererRegistry& registry) {
  std::vector<T*> found;
  FindObjectsOfType(found);
  for (T* c : found)
    if (c->IsActiveAndEnabled()) registry.Add(*c);
}
}  // namespace

RendererRegistry::RendererRegistry() {
  CORVANS_ASSERT(currentRegistry == nullptr, "only one renderer registry may exist at a time");
  currentRegistry = this;
  CollectEnabled<Renderer>(*this);
  CollectEnabled<Camera>(*this);
  CollectEnabled<Light>(*this);
}

RendererRegistry::~RendererRegistry() {
  // Renderers may outlive the registry, and a slot left set would make a later registry's Add skip
  // them.
  for (Renderer* r : renderers_)
    r->registrySlot_ = -1;
  currentRegistry = nullptr;
}

RendererRegistry* RendererRegistry::Current() {
  return currentRegistry;
}

void RendererRegistry::Add(Renderer& r) {
  if (r.registrySlot_ >= 0) return;
  r.registrySlot_ = static_cast<int>(renderers_.size());
  r.enableSerial_ = nextSerial_++;
  renderers_.push_back(&r);
}

void RendererRegistry::Remove(Renderer& r) {
  const int slot = r.registrySlot_;
  if (slot < 0) return;
  // Removing B from A, B, C moves C into slot 1. When r is itself the last, it is written over
  // itself, so its own slot must be cleared after the move.
  Renderer* last = renderers_.back();
  renderers_[static_cast<size_t>(slot)] = last;
  last->registrySlot_ = slot;
  renderers_.pop_back();
  r.registrySlot_ = -1;
}

void RendererRegistry::Add(Camera& c) {
  AddOnce(cameras_, &c);
}
void RendererRegistry::Remove(Camera& c) {
  std::erase(cameras_, &c);
}
void RendererRegistry::Add(Light& l) {
  AddOnce(lights_, &l);
}
void RendererRegistry::Remove(Light& l) {
  std::erase(lights_, &l);
}

}  // namespace Engine
