/*
 * Walks the recording's events and checkpoints with one cursor each, which only move forward, so
 * frames must be passed in rising order.
 */
#include "engine/replay/InputPlayer.h"

#include "engine/input/Input.h"

namespace Engine {

InputPlayer::InputPlayer(const Replay& replay) : replay_(replay) {}

void InputPlayer::BeforeFrame(long long frame) {
  const auto& events = replay_.events;
  while (nextEvent_ < events.size() && events[nextEvent_].frame <= frame) Input::Deliver(events[nextEvent_++].event);
}

bool InputPlayer::CheckDue(long long frame) const {
  const auto& checks = replay_.checks;
  return nextCheck_ < checks.size() && checks[nextCheck_].frame == frame;
}

void InputPlayer::Check(long long frame, uint64_t hash) {
  const auto& checks = replay_.checks;
  while (nextCheck_ < checks.size() && checks[nextCheck_].frame < frame) ++nextCheck_;
  // A frame without a checkpoint is ignored.
  if (nextCheck_ == checks.size() || checks[nextCheck_].frame != frame) return;
  const uint64_t recorded = checks[nextCheck_++].hash;
  // Once a difference is kept, later ones are passed over, since they usually follow from the
  // first.
  if (recorded == hash || partedAt_ >= 0) return;
  partedAt_ = frame;
  partedHash_ = hash;
  recordedHash_ = recorded;
}

}  // namespace Engine
