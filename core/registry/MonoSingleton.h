#pragma once
// A scene component of which there is one per process: found among the loaded objects, or
// created on its own object that survives scene loads. Once any instance is disabled or the
// application quits, no instance is handed out again.
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"

namespace Plovex::Common {

template <class T>
class MonoSingleton : public Engine::Component {
 public:
  static T* Instance() {
    if (applicationIsQuitting) {
      Engine::Log::Warning("[Singleton] Instance '" + Engine::FullTypeName<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    // Recursive: the new instance's creation call may ask for Instance() again.
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (T* existing = _instance.Get()) return existing;
    std::vector<T*> found;
    Engine::FindObjectsOfType(found);
    if (!found.empty()) {
      _instance = found.front();
      if (found.size() > 1) {
        Engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
      }
      return _instance.Get();
    }
    // Taken as the instance before it wakes, so a creation call that asks gets this one.
    Engine::SceneObject* holder = Engine::CreateObject(Engine::ShortTypeName(Engine::FullTypeName<T>()));
    holder->SetActive(false);
    T* created = holder->AddComponent<T>();
    _instance = created;
    Engine::DontDestroyOnLoad(holder);
    holder->SetActive(true);
    return created;
  }

  static bool isQuittingOrChangingScene() { return applicationIsQuitting || changingScene; }

  // Called by the derived component when it is created.
  void Initialize() {
    if (_instance) return;
    _instance = static_cast<T*>(this);
    Engine::DontDestroyOnLoad(&Owner());
  }

  void OnDisable() override { applicationIsQuitting = true; }
  void OnApplicationQuit() override { applicationIsQuitting = true; }

 protected:
  static inline Engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;
  static inline bool changingScene = false;
};

}  // namespace Plovex::Common
