#pragma once
// The enabled renderers, cameras and lights of the running engine, kept as they are enabled
// and disabled, so that drawing a frame and finding the main camera or light never scan the
// scene or allocate. One per runtime, installed by EngineSystems (headless too: the camera
// lookups of picking and game code use it). Components enabled before it existed are picked
// up when it is created.
//
// Renderers are kept in a swap-removed list (order does not matter: the render queue sorts);
// cameras and lights keep their enable order, which breaks ties between them.
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Camera;
class Light;
class Renderer;
class Runtime;

class RendererRegistry {
 public:
  RendererRegistry();
  ~RendererRegistry();
  RendererRegistry(const RendererRegistry&) = delete;
  RendererRegistry& operator=(const RendererRegistry&) = delete;

  static RendererRegistry* Current();

  std::span<Renderer* const> Renderers() const { return renderers_; }
  std::span<Camera* const> Cameras() const { return cameras_; }
  std::span<Light* const> Lights() const { return lights_; }

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Light& light);
  void Remove(Light& light);

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  uint64_t nextSerial_ = 1;
};

}  // namespace Engine
