#pragma once
// The pose a skinned figure is drawn in: the body pose of its animator's current state, how
// far that state has played, and, during a cross-fade, the pose it blends into.
#include <span>

#include "engine/data/EnumEntry.h"

namespace Engine {

// Stand: idle; Run: running; Crouch: kneeling (firing while sitting); Prone: lying on the
// belly; Aim: standing with the weapon raised; Fallen: lying dead.
enum class BodyPose { Stand = 0, Run = 1, Crouch = 2, Prone = 3, Aim = 4, Fallen = 5 };
std::span<const EnumEntry<BodyPose>> EnumEntries(BodyPose*);

struct SkinPose {
  BodyPose Pose = BodyPose::Stand;
  float NormalizedTime = 0;  // 0 at the state's start, 1 at its end; loops count on past 1
  BodyPose NextPose = BodyPose::Stand;
  float Blend = 0;  // 0: Pose only, 1: NextPose only
};

}  // namespace Engine
