/*
 * Keeps one list of idle copies per template, keyed by the template's address, so Create and
 * Return must be given the same Template object. The lists hold Refs, through which a copy
 * destroyed elsewhere reads as null. Create takes from the front and Return appends, so the copy
 * idle longest is reused first.
 */
#include "core/helpers/Pool.h"

#include <algorithm>

#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Instantiate.h"

namespace Plovex::Helpers {

void Pool::Describe(Engine::TypeBuilder<Pool>&) {}

void Pool::Instantiate(const Engine::Template& tmpl, int count, Engine::SceneObject* parent) {
  std::vector<Engine::Ref<Engine::SceneObject>> idle;
  // A negative count would become a huge size_t; clamped, it leaves the template with an empty
  // list.
  idle.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) idle.emplace_back(Engine::Instantiate(tmpl, parent, Engine::CopyActivation::Inactive));
  items[&tmpl] = std::move(idle);
}

Engine::SceneObject* Pool::Create(const Engine::Template& tmpl) {
  auto it = items.find(&tmpl);
  if (it == items.end()) {
    logger.LogError("Create of a template the pool was never filled with: " + tmpl.Path());
    return Engine::Instantiate(tmpl);
  }
  auto& idle = it->second;
  // Copies destroyed by someone else read as null and are dropped on the way.
  while (!idle.empty()) {
    Engine::SceneObject* o = idle.front().Get();
    idle.erase(idle.begin());
    if (o == nullptr) continue;
    o->SetActive(true);
    return o;
  }
  return Engine::Instantiate(tmpl);
}

void Pool::Return(const Engine::Template& tmpl, Engine::SceneObject& object) {
  object.SetActive(false);
  // Starts a list for a template that was never filled, so a later Create finds it.
  auto& idle = items[&tmpl];
  // Returned twice, it would be handed out twice.
  for (const auto& r : idle)
    if (r.Get() == &object) return;
  idle.emplace_back(&object);
}

void Pool::Clear() { items.clear(); }

size_t Pool::IdleCount(const Engine::Template& tmpl) const {
  auto it = items.find(&tmpl);
  if (it == items.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return r.Get() != nullptr; }));
}

}  // namespace Plovex::Helpers
