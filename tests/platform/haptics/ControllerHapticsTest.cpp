/*
 * Checks the controller rumble and the service slot that holds it. The first two tests play the
 * same six patterns through a ControllerHaptics while a log capture listens, and judge it by how
 * often the "do nothing" line appears and at what level. The last one swaps a recorder in and out
 * of HapticsService.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/time/Application.h"
#include "platform/haptics/ControllerHaptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "tests/support/TestSupport.h"

using Platform::HapticPattern;

namespace {
constexpr HapticPattern kAll[] = {HapticPattern::LightImpact, HapticPattern::MediumImpact,
                                  HapticPattern::HeavyImpact, HapticPattern::Success,
                                  HapticPattern::Warning,     HapticPattern::Error};

// Lines at a level other than Debug fail, and the failure shows the line's text.
void ExpectQuiet(const TestSupport::LogCapture& log) {
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.level, Engine::LogLevel::Debug) << line.text;
}
}  // namespace

TEST(ControllerHaptics, HeadlessRunsDoNothingAndSaySoOnceAtDebugLevel) {
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Debug);
  Engine::Application::SetHeadless(true);
  TestSupport::LogCapture log;
  Platform::ControllerHaptics haptics;
  // Two rounds of six patterns make twelve plays, yet the line below must be counted once, so the
  // notice belongs to the object and not to a play.
  for (int round = 0; round < 2; ++round)
    for (HapticPattern p : kAll)
      haptics.Play(p);
  EXPECT_EQ(log.Count("haptics: headless; haptics do nothing"), 1u);
  ExpectQuiet(log);
}

// Machines that build and test have no game controller: every pattern does nothing, once
// said. (Where one is plugged in, it rumbles and the log says on which.)
TEST(ControllerHaptics, WithoutAControllerPatternsDoNothingAndNeverFail) {
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Debug);
  Engine::Application::SetHeadless(false);
  TestSupport::LogCapture log;
  {
    // The inner scope destroys the haptics before the log is read, so lines written while it shuts
    // down are judged too.
    Platform::ControllerHaptics haptics;
    for (int round = 0; round < 3; ++round)
      for (HapticPattern p : kAll)
        haptics.Play(p);
  }
  const bool rumbled = log.Contains("haptics: rumble on the game controller");
  if (!rumbled) {
    EXPECT_EQ(log.Count("haptics do nothing"), 1u);
  }
  ExpectQuiet(log);
}

TEST(HapticsService, TestsInstallARecorderAndTheControllerRumbleComesBack) {
  // The plain pointer stays usable after ownership moves into the service, because Install hands
  // the same object back below and `removed` keeps it alive to the end of the test.
  auto* recorder = new Platform::RecordingHaptics();
  Platform::HapticsService::Install(std::unique_ptr<Platform::HapticsService>(recorder));
  Platform::HapticsService::Current().Play(HapticPattern::Warning);
  EXPECT_EQ(recorder->Played(), std::vector<HapticPattern>{HapticPattern::Warning});
  std::unique_ptr<Platform::HapticsService> removed = Platform::HapticsService::Install(nullptr);
  EXPECT_EQ(removed.get(), recorder);
  EXPECT_NE(dynamic_cast<Platform::ControllerHaptics*>(&Platform::HapticsService::Current()), nullptr);
}
