#pragma once
// Sound for the running engine: owns the backend, keeps its clock, and carries changes of
// the enabled sources (volume, pitch, mute, loop) to their voices once per frame.
//
// Who creates it: whoever creates the runtime constructs one right after it, before loading
// a scene, and drops it before the runtime:
//   Engine::AudioSystem audio(runtime);                        // silent (headless)
//   Engine::AudioSystem audio(runtime, std::move(backend));    // the device, or a recorder
// It steps in FramePhase::Render, after the frame's game code: sounds started during a
// frame are counted from that frame. The backend's clock is real time, so pausing the game
// (time scale 0) does not stop sounds.
#include <memory>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace Engine {

class AudioBackend;
class AudioSource;
class Runtime;

class AudioSystem final : public FrameSystem {
 public:
  // A null backend means the silent one.
  explicit AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The installed system, or null.
  static AudioSystem* Current();
  AudioBackend& Backend() { return *backend_; }

  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);

  void OnFrame(FramePhase phase) override;

 private:
  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
};

}  // namespace Engine
