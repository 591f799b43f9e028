#pragma once
// Scene loading by build index or name, synchronous (switch at the start of the next frame)
// or asynchronous (parsed on a worker thread, switched once ready).
#include <memory>
#include <string>

namespace Engine {

class AsyncOperation;
class Scene;

class SceneManager {
 public:
  // False (and an error in the log) when the build list has no such scene.
  static bool LoadScene(int buildIndex);
  static bool LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Reloads the active scene from its file.
  static bool ReloadActiveScene();
  // Tears the active scene down without loading another.
  static void UnloadActiveScene();
  static Scene& GetActiveScene();
  // The active scene's name, or false when no engine is running.
  static bool TryGetActiveSceneName(std::string& out);
  static int SceneCountInBuildSettings();

 private:
  static std::shared_ptr<AsyncOperation> FailedOperation();
};

}  // namespace Engine
