/*
 * Pairs each body pose with its name in a static table, so the returned span stays valid while the
 * program runs.
 */
#include "engine/render/SkinPose.h"

namespace Engine {

namespace {
const EnumEntry<BodyPose> kPoses[] = {{"Stand", BodyPose::Stand},   {"Run", BodyPose::Run},
                                      {"Crouch", BodyPose::Crouch}, {"Prone", BodyPose::Prone},
                                      {"Aim", BodyPose::Aim},       {"Fallen", BodyPose::Fallen}};
}
std::span<const EnumEntry<BodyPose>> EnumEntries(BodyPose*) {
  return kPoses;
}

}  // namespace Engine
