#pragma once
// The process-wide registry of services keyed by their exact run-time type, and the owner of
// the global signal bus. Lookups are one hash probe and allocate nothing. Main thread only.
//
// An entry that is a scene object or component (a service that adds itself) is held as a
// handle, as Ref<T> is: from the moment its object is destroyed (or marked for it) the entry
// reads as not found, and the first lookup that meets it drops it, so a later Add of the
// same type succeeds.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/registry/INeedDestroy.h"
#include "core/registry/Singleton.h"
#include "core/signals/ToolSignals.h"
#include "engine/core/Assert.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Object.h"

namespace Plovex::Common {

class ToolBox : public Singleton<ToolBox> {
 public:
  struct Entry {
    const std::type_info* type;      // exact run-time type of the object
    void* object;                    // the most-derived object
    std::shared_ptr<void> owner;     // set when the registry owns the object
    INeedDestroy* needDestroy;       // set when the object takes the scene-end call
    Engine::ObjectHandle handle;     // set when the object is a scene object or component
  };

  static ToolSignals& Signals() { return Instance().signals; }

  // Stores `instance` under its run-time type; a second object of the same type is refused
  // (the first stays, and the log says so). The registry does not own it.
  template <class T>
  static void Add(T* instance) {
    Instance().AddEntry(MakeEntry(instance, nullptr), FullTypeName<T>());
  }
  // The same, and the registry keeps the object alive until it is removed or cleared.
  template <class T>
  static void Add(std::shared_ptr<T> instance) {
    Instance().AddEntry(MakeEntry(instance.get(), instance), FullTypeName<T>());
  }

  // Stores `instance` under the interface I as well as (or instead of) its own type, for a
  // collaborator that must be found without knowing the concrete class (a lower layer's
  // view of a higher one). The registry does not own it; Get<I>() answers it.
  template <class I>
  static void AddAs(I* instance) {
    static_assert(std::is_polymorphic_v<I>, "ToolBox::AddAs needs an interface with virtual functions");
    CORVANS_ASSERT(instance != nullptr, "ToolBox::AddAs of a missing instance");
    const auto* object = dynamic_cast<const Engine::Object*>(instance);
    Instance().AddEntry({&typeid(I), instance, nullptr, nullptr, object ? object->Handle() : Engine::ObjectHandle{}},
                        FullTypeName<I>());
  }

  // The object stored under exactly T, or null (and an error in the log).
  template <class T>
  static T* Get() {
    ToolBox& box = Instance();
    const Entry* e = box.Find(typeid(T));
    if (e == nullptr) {
      box.NotFound(FullTypeName<T>());
      return nullptr;
    }
    return static_cast<T*>(e->object);
  }
  template <class T>
  static bool Has() {
    return Instance().Find(typeid(T)) != nullptr;
  }
  // Removes the entry of T; false when there is none (or only a destroyed one).
  template <class T>
  static bool Remove() {
    return Instance().RemoveEntry(typeid(T));
  }
  static void Clear();

  // Deletes every key of the preferences store and flushes it (a maintenance entry point).
  void ClearPreferences();
  // The live entries in the order they were added (destroyed ones are dropped first).
  const std::vector<Entry>& Box();

  template <class T>
  static std::string FullTypeName() {
    return Engine::FullTypeName<T>();
  }

 private:
  friend class Singleton<ToolBox>;
  ToolBox() = default;

  template <class T>
  static Entry MakeEntry(T* instance, std::shared_ptr<void> owner) {
    CORVANS_ASSERT(instance != nullptr, "ToolBox::Add of a missing instance");
    if constexpr (std::is_polymorphic_v<T>) {
      const auto* object = dynamic_cast<const Engine::Object*>(instance);
      return {&typeid(*instance), dynamic_cast<void*>(instance), std::move(owner),
              dynamic_cast<INeedDestroy*>(instance), object ? object->Handle() : Engine::ObjectHandle{}};
    } else {
      return {&typeid(T), instance, std::move(owner), nullptr, {}};
    }
  }
  void AddEntry(Entry entry, const std::string& addedAs);
  bool RemoveEntry(const std::type_info& type);
  // The live entry of exactly `type`, or null; drops the entry if its object was destroyed.
  const Entry* Find(const std::type_info& type) {
    auto it = index.find(&type);
    if (it == index.end()) return nullptr;
    if (IsLive(entries[it->second])) return &entries[it->second];
    DropAt(it->second);
    return nullptr;
  }
  static bool IsLive(const Entry& e) {
    return e.handle.IsNull() || Engine::ObjectTable::Resolve(e.handle) != nullptr;
  }
  void DropAt(size_t i);
  void NotFound(const std::string& typeName);
  void Rebuild();

  std::vector<Entry> entries;
  std::unordered_map<const std::type_info*, size_t> index;
  ToolSignals signals;
};

}  // namespace Plovex::Common
