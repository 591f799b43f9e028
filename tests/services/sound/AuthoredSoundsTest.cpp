/*
 * Loads the authored sound recipes and sound configurations from the source tree and holds their
 * clips to the limits of an event sound. One test walks the sounds folder entry by entry; the
 * other follows the references held by the sounds configuration. Both register the service types
 * before loading and pass each clip to the same check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/SoundRecipe.h"
#include "engine/scene/AssetDatabase.h"
#include "services/ServicesTypes.h"
#include "services/sound/ConfigSounds.h"
#include "services/sound/ConfigTaptic.h"
#include "tests/support/TestSupport.h"

namespace {
const std::string kAssets = std::string(CORVANS_SOURCE_DIR) + "/assets";

// Renders, is audible, stays within full scale, and is short enough for an event sound.
void ExpectGameSound(const Engine::AudioClip& clip) {
  SCOPED_TRACE(clip.Path());
  // LoadAudioData is not const, hence the cast. A failed ASSERT leaves only this helper, so the
  // calling test goes on to its next clip.
  ASSERT_TRUE(const_cast<Engine::AudioClip&>(clip).LoadAudioData());
  float peak = 0;
  for (float s : clip.Samples())
    peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(clip.Length(), 0.01);
  EXPECT_LT(clip.Length(), 3.0);
}
}  // namespace

TEST(AuthoredSounds, EveryRecipeRendersToAShortAudibleSound) {
  Corvans::RegisterServicesTypes();
  TestSupport::LogCapture log;
  Engine::AssetDatabase db(kAssets);
  int recipes = 0;
  // The walk does not descend into subfolders, and every entry is loaded as a SoundRecipe, so
  // nothing else may be kept in this folder.
  for (const auto& e : std::filesystem::directory_iterator(kAssets + "/sounds")) {
    auto recipe = db.Load<Engine::SoundRecipe>("sounds/" + e.path().filename().string());
    ExpectGameSound(*recipe);
    ++recipes;
  }
  EXPECT_GE(recipes, 10);
  // The streamed part is evaluated only on failure, when a first line exists.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(AuthoredSounds, TheSoundsConfigurationNamesAClipForEveryEventPlayed) {
  Corvans::RegisterServicesTypes();
  Engine::AssetDatabase db(kAssets);
  auto sounds = db.Load<Corvans::Configs::ConfigSounds>("configs/sound/ConfigSounds.json");
  for (const auto* clip :
       {&sounds->Victory, &sounds->RadioRetreat, &sounds->AirStrike, &sounds->Healing, &sounds->Gold}) {
    ASSERT_TRUE(*clip);
    ExpectGameSound(**clip);
  }
  EXPECT_GE(sounds->DeathSounds.size(), 2u);
  EXPECT_GE(sounds->ShootSounds.size(), 2u);
  for (const auto& list : {sounds->DeathSounds, sounds->ShootSounds}) {
    for (const auto& clip : list) {
      ASSERT_TRUE(clip);
      ExpectGameSound(*clip);
    }
  }
  EXPECT_TRUE(db.Load<Corvans::Configs::ConfigTaptic>("configs/sound/ConfigTaptic.json"));
}
