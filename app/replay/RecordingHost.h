#pragma once
// The frame host of a recorded run: after each frame it writes a checkpoint of the state hash
// every kCheckEvery frames (a replay compares them, to say where it parted) and hands the
// buffered lines to the file every second of frames. The device events reach the recording
// on their own, through the input's listener.
#include "app/FrameLoop.h"

namespace Engine {
class ReplayWriter;
class Runtime;
}  // namespace Engine

namespace Corvans::App {

class RecordingHost final : public FrameHost {
 public:
  static constexpr long long kCheckEvery = 600;

  RecordingHost(Engine::Runtime& runtime, Engine::ReplayWriter& writer) : runtime_(runtime), writer_(writer) {}
  void AfterFrame() override;

 private:
  Engine::Runtime& runtime_;
  Engine::ReplayWriter& writer_;
};

}  // namespace Corvans::App
