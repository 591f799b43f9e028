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
//
// With a backend that reaches a device it runs a worker thread that synthesises clips
// (ClipWorker), collected at the start of its step; with a silent one nothing is synthesised.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace Engine {

class AudioBackend;
class AudioSource;
class ClipWorker;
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
  // The synthesis worker; null without a sound device.
  ClipWorker* Worker() { return worker_.get(); }
  // A run that must repeat cannot have a clip's readiness depend on the worker's pace: each
  // clip handed to the worker is then waited for (AudioClip::Prepare), so it is ready in the
  // call that prepared it, as a measured clip is without a device. Off by default.
  void SetSynthesisAwaited(bool awaited) { synthesisAwaited_ = awaited; }
  bool SynthesisAwaited() const { return synthesisAwaited_; }
  // Prepares every clip asset in `folder` under the assets folder (recipes go to the worker),
  // so that scenes find them ready. Nothing without a sound device. A file that is not a
  // clip, or cannot be read, is logged and skipped. Returns how many were queued.
  size_t PrepareFolder(const std::string& folder);

  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);

  void OnFrame(FramePhase phase) override;

 private:
  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  std::unique_ptr<ClipWorker> worker_;
  std::vector<AudioSource*> sources_;
  bool synthesisAwaited_ = false;
};

}  // namespace Engine
