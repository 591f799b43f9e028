#pragma once
// The frame host of a replayed run: before each frame the recording's events of that frame go
// in (InputPlayer), and after a frame with a recorded checkpoint the state hash is compared.
#include "app/FrameLoop.h"
#include "engine/replay/InputPlayer.h"

namespace Engine {
class Runtime;
}

namespace Corvans::App {

class ReplayHost final : public FrameHost {
 public:
  ReplayHost(Engine::Runtime& runtime, const Engine::Replay& replay) : runtime_(runtime), player_(replay) {}
  void BeforeFrame() override;
  void AfterFrame() override;
  const Engine::InputPlayer& Player() const { return player_; }

 private:
  Engine::Runtime& runtime_;
  Engine::InputPlayer player_;
};

}  // namespace Corvans::App
