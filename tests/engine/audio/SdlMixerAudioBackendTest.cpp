/*
 * Runs the SDL mixer backend on SDL's dummy driver, so clips are mixed in real time on SDL's own
 * thread and results must be waited for. Tests open a backend, play clips of one constant level,
 * and poll its output peak or voice states through a helper that advances the backend between
 * short sleeps. The driver is picked by an environment variable shared by the whole process, so it
 * is set before opening. One backend at a time can hold the device, so each test lets go of its
 * own before the next opens one. The last test hands the backend to an audio system and drives it
 * with engine frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/DeviceAudio.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/time/Application.h"
#include "tests/engine/audio/AudioWorld.h"

using Engine::SdlMixerAudioBackend;
using Engine::VoiceSettings;

namespace {

// SDL's dummy driver: a real mixer and audio thread, consuming buffers in real time, with
// no sound card.
std::unique_ptr<SdlMixerAudioBackend> OpenDummy(int voices = 8) {
  // The 1 overwrites an earlier value, such as the bogus driver name another test sets in this
  // process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  SdlMixerAudioBackend::Settings s;
  s.voices = voices;
  s.bufferFrames = 512;
  auto b = SdlMixerAudioBackend::Open(s, error);
  // An ASSERT cannot be used in a function that returns a value, so callers assert on the returned
  // pointer themselves.
  EXPECT_TRUE(b) << error;
  return b;
}

// A clip holding one level throughout.
std::shared_ptr<Engine::AudioClip> Level(const std::string& name, float level, double seconds,
                                         int rate = 22050) {
  // With a constant level the output peak equals level times volumes, whichever part of the clip
  // is in the buffer.
  return Engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * rate), level), 1,
                                   rate);
}

// Steps the backend as frames would until `done` holds or the wall-clock limit passes.
bool Within(SdlMixerAudioBackend& b, double seconds, const std::function<bool()>& done) {
  // The steady clock keeps the limit right even if the system time is changed during the wait.
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    b.Advance(0.01);
    if (done()) return true;
    // The mixer thread needs real time to consume buffers, so advancing without a sleep would only
    // spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asks once more, so that a condition met during the last sleep still counts.
  return done();
}

}  // namespace

TEST(SdlMixerAudioBackend, WithNoDeviceTheGameIsSilentAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  EXPECT_FALSE(SdlMixerAudioBackend::Open({}, error));
  EXPECT_FALSE(error.empty());

  TestSupport::LogCapture log;
  TestSupport::HeadlessEngine engine;
  {
    // The systems live in an inner scope, so whatever they log while shutting down is captured
    // before the log is checked.
    Engine::EngineSystems::Options o;
    o.deviceAudio = true;
    Engine::EngineSystems systems(engine.Rt(), std::move(o));
    engine.LoadScene(R"({"objects": []})");
    auto clip = Level("beep", 0.5f, 0.1);
    Engine::VoiceId v = systems.Audio().Backend().Play(clip, {});
    EXPECT_NE(v, 0u) << "the silent backend keeps time like a device";
    // Ten frames at 60 a second are about 0.17 s, longer than the 0.1 s clip.
    engine.Frames(10);
    EXPECT_FALSE(systems.Audio().Backend().IsPlaying(v));
  }
  EXPECT_EQ(log.Count("audio: no sound device ("), 1u);
  // Running without a device is a normal state, so no line may reach warning level.
  for (const auto& line : log.Lines())
    EXPECT_LT(line.level, Engine::LogLevel::Warning) << line.text;
}

TEST(SdlMixerAudioBackend, HeadlessRunsNeverOpenTheDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that would open
  // The flag is static, so it is reset right after the one call that needs it and cannot affect
  // later tests.
  Engine::Application::SetHeadless(true);
  auto backend = Engine::CreateDeviceAudioBackend();
  Engine::Application::SetHeadless(false);
  EXPECT_EQ(dynamic_cast<SdlMixerAudioBackend*>(backend.get()), nullptr);
  std::string error;
  // The first backend is still alive here, so this open succeeds only if that one does not hold
  // the device.
  auto device = SdlMixerAudioBackend::Open({}, error);
  EXPECT_TRUE(device) << "the headless run left the device free: " << error;
}

TEST(SdlMixerAudioBackend, OneBackendHoldsTheDeviceAtATime) {
  auto first = OpenDummy();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->DriverName(), "dummy");
  std::string error;
  EXPECT_FALSE(SdlMixerAudioBackend::Open({}, error));
  EXPECT_EQ(error, "the sound device is already open");
  first.reset();
  // The backend opened here is a temporary and is destroyed with this check, which frees the
  // device for the next test.
  EXPECT_TRUE(SdlMixerAudioBackend::Open({}, error)) << "free again once closed: " << error;
}

TEST(SdlMixerAudioBackend, VoiceAndMasterVolumesReachTheOutput) {
  auto b = OpenDummy();
  ASSERT_TRUE(b);
  VoiceSettings loud;
  loud.loop = true;
  Engine::VoiceId v = b->Play(Level("half", 0.5f, 0.05), loud);
  ASSERT_NE(v, 0u);
  // A change is heard only in buffers mixed after it, so each level is polled for up to 3 s. The
  // 0.02 tolerance still tells 0.5, 0.25 and 0.125 apart.
  auto settles = [&](float level) {
    return Within(*b, 3, [&] { return std::fabs(b->OutputPeak() - level) < 0.02f; });
  };
  EXPECT_TRUE(settles(0.5f)) << b->OutputPeak();
  b->SetMasterVolume(0.5f);
  EXPECT_TRUE(settles(0.25f)) << b->OutputPeak();
  // Change takes a whole set of settings, so copying the old ones keeps the voice looping.
  VoiceSettings quieter = loud;
  quieter.volume = 0.5f;
  b->Change(v, quieter);
  // Clip level 0.5 times voice volume 0.5 times master volume 0.5 gives 0.125.
  EXPECT_TRUE(settles(0.125f)) << b->OutputPeak();
  b->SetMasterVolume(0);
  EXPECT_TRUE(settles(0)) << b->OutputPeak();
  b->SetMasterVolume(1);
  // The loop now gives 0.5 times 0.5, or 0.25, and the one-shot adds 0.25. The one-shot lasts 2 s
  // so that it is still sounding when the loop is stopped below.
  b->Play(Level("more", 0.25f, 2), {});
  EXPECT_TRUE(settles(0.5f)) << "one-shots add up: " << b->OutputPeak();
  b->Stop(v);
  EXPECT_FALSE(b->IsPlaying(v));
  EXPECT_TRUE(settles(0.25f)) << b->OutputPeak();
}

TEST(SdlMixerAudioBackend, VoicesEndWithTheirClipAtTheirPitchAndLoopsGoOn) {
  auto b = OpenDummy();
  ASSERT_TRUE(b);
  auto clip = Level("tone", 0.1f, 0.6);
  VoiceSettings slow, fast, looping;
  // At pitch 3 the 0.6 s clip lasts 0.2 s, which leaves about 0.4 s in which the voice at normal
  // pitch must still be playing.
  fast.pitch = 3;
  looping.loop = true;
  Engine::VoiceId s = b->Play(clip, slow), f = b->Play(clip, fast),
                  l = b->Play(Level("short", 0.1f, 0.05), looping);
  EXPECT_TRUE(b->IsPlaying(s) && b->IsPlaying(f) && b->IsPlaying(l));
  ASSERT_TRUE(Within(*b, 5, [&] { return !b->IsPlaying(f); })) << "three times as fast ends first";
  EXPECT_TRUE(b->IsPlaying(s));
  ASSERT_TRUE(Within(*b, 5, [&] { return !b->IsPlaying(s); }));
  EXPECT_TRUE(b->IsPlaying(l)) << "a loop outlasts its clip many times";
  b->Stop(l);
  EXPECT_FALSE(b->IsPlaying(l));
}

TEST(SdlMixerAudioBackend, ANewSoundTakesTheOldestOneShotWhenEveryVoiceIsBusy) {
  auto b = OpenDummy(2);
  ASSERT_TRUE(b);
  // Five seconds is far longer than the test runs, so a voice that stops was taken or stopped and
  // did not end by itself.
  auto clip = Level("long", 0.1f, 5);
  VoiceSettings looping;
  looping.loop = true;
  Engine::VoiceId first = b->Play(clip, {}), second = b->Play(clip, {});
  Engine::VoiceId third = b->Play(clip, {});
  EXPECT_FALSE(b->IsPlaying(first)) << "taken for the third";
  EXPECT_TRUE(b->IsPlaying(second) && b->IsPlaying(third));
  // Both one-shots are stopped first, so that the two loops get free voices and fill the backend.
  b->Stop(second);
  b->Stop(third);
  Engine::VoiceId loops[] = {b->Play(clip, looping), b->Play(clip, looping)};
  TestSupport::LogCapture log;
  // A voice id of 0 means that nothing was started.
  EXPECT_EQ(b->Play(clip, {}), 0u) << "loops are never taken";
  EXPECT_TRUE(log.Contains("every voice is playing a loop"));
  EXPECT_TRUE(b->IsPlaying(loops[0]) && b->IsPlaying(loops[1]));
}

TEST(SdlMixerAudioBackend, DrivesSourcesThroughTheAudioSystem) {
  AudioTests::AudioWorld w;
  auto device = OpenDummy();
  ASSERT_TRUE(device);
  // Ownership moves into the audio system below; this pointer stays valid as long as that system
  // lives.
  SdlMixerAudioBackend* b = device.get();
  // The old system goes before its replacement is built on the same engine. w.backend belongs to
  // the old one, so this test reads only b.
  w.audio.reset();
  w.audio = std::make_unique<Engine::AudioSystem>(w.engine.Rt(), std::move(device));
  w.Load(
      R"({"objects": [{"name": "Speaker", "components": [{"type": "Engine.AudioSource", "PlayOnAwake": false}]}]})");
  Engine::AudioSource* s = w.Source("Speaker");
  // The master volume is static, so it is set here in case something else left it at another
  // value.
  Engine::AudioListener::SetMasterVolume(1);
  s->PlayOneShot(Level("shot", 0.5f, 0.3));
  s->PlayOneShot(Level("shot", 0.5f, 0.3), 0.5f);
  EXPECT_TRUE(s->IsPlaying());
  // Together the shots reach 0.5 + 0.5 * 0.5 = 0.75, while either alone stays at 0.5 or below, so
  // passing 0.7 needs both.
  EXPECT_TRUE(Within(*b, 3, [&] { return b->OutputPeak() > 0.7f; })) << "both at once: " << b->OutputPeak();
  EXPECT_TRUE(Within(*b, 5, [&] {
    w.Frame();
    return !s->IsPlaying();
  }));
}
