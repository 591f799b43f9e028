/*
 * Turns a build index or a name into an entry of the running engine's build list and hands it to
 * the Runtime, which does the switch later. A failed lookup is logged and answered here, with
 * false or with a failed operation. The class keeps no state of its own, and its public calls
 * assert that a Runtime exists, except TryGetActiveSceneName.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {
Runtime& ManagedRuntime() {
  Runtime* r = Runtime::Current();
  CORVANS_ASSERT(r != nullptr, "no engine runtime");
  return *r;
}

}  // namespace

// Marked done as well as failed, so callers get an operation that already reads as finished
// instead of a null pointer.
std::shared_ptr<AsyncOperation> SceneManager::FailedOperation() {
  auto op = std::make_shared<AsyncOperation>();
  op->failed_ = true;
  op->done_ = true;
  return op;
}

bool SceneManager::LoadScene(int buildIndex) {
  const BuildEntry* e = ManagedRuntime().Builds().ByIndex(buildIndex);
  if (e == nullptr) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  return ManagedRuntime().RequestLoad(*e);
}

bool SceneManager::LoadScene(const std::string& name) {
  const BuildEntry* e = ManagedRuntime().Builds().ByName(name);
  if (e == nullptr) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return false;
  }
  return ManagedRuntime().RequestLoad(*e);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const BuildEntry* e = ManagedRuntime().Builds().ByIndex(buildIndex);
  if (e == nullptr) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return FailedOperation();
  }
  return ManagedRuntime().RequestLoadAsync(*e);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  const BuildEntry* e = ManagedRuntime().Builds().ByName(name);
  if (e == nullptr) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return FailedOperation();
  }
  return ManagedRuntime().RequestLoadAsync(*e);
}

// A scene that is not in the build list is requested through an entry made from its own index,
// name and path. Without a path there is no file to read again, hence false.
bool SceneManager::ReloadActiveScene() {
  Scene& s = ManagedRuntime().ActiveScene();
  if (const BuildEntry* e = ManagedRuntime().Builds().ByName(s.Name())) return ManagedRuntime().RequestLoad(*e);
  if (s.Path().empty()) return false;
  return ManagedRuntime().RequestLoad(BuildEntry{s.BuildIndex(), s.Name(), s.Path()});
}

void SceneManager::UnloadActiveScene() { ManagedRuntime().RequestUnload(); }

Scene& SceneManager::GetActiveScene() { return ManagedRuntime().ActiveScene(); }

// Asks Runtime::Current() itself because ManagedRuntime() would assert; out is left untouched on
// false.
bool SceneManager::TryGetActiveSceneName(std::string& out) {
  Runtime* r = Runtime::Current();
  if (r == nullptr) return false;
  out = r->ActiveScene().Name();
  return true;
}

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(ManagedRuntime().Builds().Count()); }

}  // namespace Engine
