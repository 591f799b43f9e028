/*
 * Drives AudioSource and AudioListener through scenes, frames and direct calls, then compares what
 * the components report with what reached the audio backend. Most of this rests on AudioWorld,
 * whose backend keeps a list of calls: a test takes the voice number from a recorded Play and uses
 * it to ask the backend whether that voice still plays, where it is and with which settings. Clip
 * files have to be written before the scene that names them is loaded. Play and Stop show at once,
 * while changed fields need a frame to reach voices already playing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/audio/AudioWorld.h"

using namespace AudioTests;
using Engine::AudioListener;
using Engine::AudioSource;
using CallType = Engine::RecordingAudioBackend::CallType;

namespace {
// The fields are pasted straight after the type value, so the text must be empty or start with a
// comma, as in `, "Loop": true`.
std::string SourceScene(const std::string& fields) {
  return R"({"objects": [{"name": "Speaker", "components": [{"type": "Engine.AudioSource")" + fields +
         "}]}]}";
}
}  // namespace

TEST(AudioSource, AuthoredClipLoadsWithTheSceneAndPlaysForItsLengthAtItsPitch) {
  // The two counts sit one frame either side of the expected end, which leaves room for rounding.
  // At pitch 2 the half second takes 15 frames, so 14 and 16; at pitch 3 it takes 10, so 9 and 11.
  // A negative pitch lasts as long as the positive one of the same size.
  struct Case {
    const char* fields;
    int stillPlayingAfter;  // frames of 1/60 s
    int stoppedAfter;
  };
  // The clip lasts half a second: 30 frames at pitch 1.
  for (const Case& c : std::vector<Case>{{"", 29, 31},
                                         {R"(, "Pitch": 2)", 14, 16},
                                         {R"(, "Pitch": -2)", 14, 16},
                                         {R"(, "Pitch": 0.5)", 59, 61},
                                         {R"(, "Pitch": 9)", 9, 11}}) {  // clamped to 3
    SCOPED_TRACE(c.fields);
    AudioWorld w;
    w.WriteClip("beep", 0.5);
    w.Load(SourceScene(R"(, "Clip": "sounds/beep.json", "Volume": 0.7)" + std::string(c.fields)));
    AudioSource* s = w.Source("Speaker");
    ASSERT_TRUE(s->Clip->IsLoaded());
    EXPECT_NEAR(s->Clip->Length(), 0.5, 1e-9);
    auto plays = w.Calls(CallType::Play);
    ASSERT_EQ(plays.size(), 1u) << "plays on awake";
    EXPECT_EQ(plays[0].clip, "beep");
    EXPECT_FLOAT_EQ(plays[0].settings.volume, 0.7f);
    EXPECT_TRUE(s->IsPlaying());
    w.Frame(c.stillPlayingAfter);
    EXPECT_TRUE(s->IsPlaying());
    // Only the difference is stepped, so the total since the start equals stoppedAfter.
    w.Frame(c.stoppedAfter - c.stillPlayingAfter);
    EXPECT_FALSE(s->IsPlaying());
  }
}

TEST(AudioSource, LoopsUntilStoppedAndPlayRestartsTheClip) {
  AudioWorld w;
  w.WriteClip("hum", 0.25);
  w.Load(SourceScene(R"(, "Clip": "sounds/hum.json", "Loop": true, "PlayOnAwake": false)"));
  AudioSource* s = w.Source("Speaker");
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  w.Frame(100);
  EXPECT_TRUE(s->IsPlaying());
  {
    // The voice number is kept here because the next Play adds a newer call to the end of the
    // list.
    auto first = w.Calls(CallType::Play).back().voice;
    // 100 frames are 1.667 s, which is six full rounds of 0.25 s and 0.167 s into the seventh.
    EXPECT_NEAR(w.backend->Position(first), std::fmod(100.0 / 60, 0.25), 1e-6) << "wraps around";
    s->Play();
    EXPECT_FALSE(w.backend->IsPlaying(first)) << "a second Play restarts";
    // Exactly zero, as no frame has run since the restart.
    EXPECT_EQ(w.backend->Position(w.Calls(CallType::Play).back().voice), 0.0);
  }
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(w.backend->PlayingCount(), 0);
}

TEST(AudioSource, BrokenClipFilesAreReportedOnceAndPlayNothing) {
  struct Case {
    const char* name;
    const char* file;
    const char* content;  // null: no file
    const char* reason;
  };
  for (const Case& c : std::vector<Case>{{"missing", "sounds/none.wav", nullptr, "cannot open the file"},
                                         {"not a sound", "sounds/text.wav", "hello", "not a RIFF/WAVE file"},
                                         {"outside the assets", "../secret.wav", nullptr, "may not leave"}}) {
    SCOPED_TRACE(c.name);
    AudioWorld w;
    // A null content leaves the file unwritten, so the clip asset below points at nothing.
    if (c.content) w.engine.Assets().Write(c.file, c.content);
    w.engine.Assets().Write("sounds/bad.json",
                            std::string(R"({"type": "Engine.AudioClip", "File": ")") + c.file + "\"}");
    // The capture has to exist before Load, since the broken clip is reported during loading.
    TestSupport::LogCapture log;
    w.Load(SourceScene(R"(, "Clip": "sounds/bad.json")"));
    AudioSource* s = w.Source("Speaker");
    EXPECT_EQ(log.Count("AudioClip 'bad': " + std::string(c.file) + ": "), 1u);
    EXPECT_TRUE(log.Contains(c.reason));
    // Both ways of playing must cope with a clip that failed to load: no call reaches the backend
    // and no second message is logged.
    s->Play();
    s->PlayOneShot(s->Clip);
    w.Frame();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(w.Calls(CallType::Play).empty());
    EXPECT_EQ(log.Count("AudioClip 'bad'"), 1u) << "reported once";
  }
}

TEST(AudioSource, OneShotsOverlapEachOtherAndTheClipAndStopEndsThemAll) {
  AudioWorld w;
  w.Load(SourceScene(R"(, "Volume": 0.8, "PlayOnAwake": false)"));
  AudioSource* s = w.Source("Speaker");
  Engine::AssetRef<Engine::AudioClip> shot = MemoryClip("shot", 0.25), music = MemoryClip("music", 1.0);
  s->Clip = music;
  s->PlayOneShot(shot, 0.5f);
  w.Frame(3);
  s->PlayOneShot(shot, 0.5f);
  s->PlayOneShot(music, 2.0f);
  s->Play();
  // A copy of the calls so far, so the indexes below keep their meaning when later calls are
  // recorded. Entries 2 and 3 both name "music" and differ only by order: first the one-shot, then
  // the source's own clip.
  auto plays = w.Calls(CallType::Play);
  ASSERT_EQ(plays.size(), 4u);
  std::vector<std::string> clips;
  for (auto& p : plays)
    clips.push_back(p.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"shot", "shot", "music", "music"}));
  // A one-shot's volume is the source's times its scale: 0.8 × 0.5 = 0.4. For the music shot 0.8 ×
  // 2 = 1.6 is cut to 1, and the clip itself plays at the plain 0.8.
  EXPECT_FLOAT_EQ(plays[0].settings.volume, 0.4f);
  EXPECT_FLOAT_EQ(plays[2].settings.volume, 1.0f) << "scaled volume stays within 1";
  EXPECT_FLOAT_EQ(plays[3].settings.volume, 0.8f);
  EXPECT_EQ(w.backend->PlayingCount(), 4) << "all four at once";

  // A shot lasts 15 frames. The first has now had 3 + 14 = 17 of them and the second 14.
  w.Frame(14);  // the first shot has ended, the second not
  EXPECT_FALSE(w.backend->IsPlaying(plays[0].voice));
  EXPECT_TRUE(w.backend->IsPlaying(plays[1].voice));
  s->Play();
  EXPECT_FALSE(w.backend->IsPlaying(plays[3].voice)) << "Play restarts the clip";
  EXPECT_TRUE(w.backend->IsPlaying(plays[1].voice)) << "and leaves one-shots alone";
  s->Stop();
  EXPECT_EQ(w.backend->PlayingCount(), 0);
  EXPECT_FALSE(s->IsPlaying());

  s->PlayOneShot(shot);
  EXPECT_TRUE(s->IsPlaying()) << "a one-shot alone counts as playing";
  w.Frame(16);
  EXPECT_FALSE(s->IsPlaying());
}

// The clips last a second and the test steps only five frames, so both voices stay alive and their
// settings can be read throughout.
TEST(AudioSource, FieldChangesReachPlayingVoicesAtTheEndOfTheFrame) {
  AudioWorld w;
  w.Load(SourceScene(R"(, "PlayOnAwake": false, "Loop": true)"));
  AudioSource* s = w.Source("Speaker");
  s->Clip = MemoryClip("loop", 1.0);
  s->Play();
  s->PlayOneShot(MemoryClip("shot", 1.0), 0.5f);
  w.Frame(2);
  EXPECT_TRUE(w.Calls(CallType::Change).empty()) << "nothing changed, nothing sent";
  auto plays = w.Calls(CallType::Play);

  s->Volume = 0.5f;
  s->Pitch = 1.5f;
  w.Frame();
  EXPECT_FLOAT_EQ(w.backend->Settings(plays[0].voice)->volume, 0.5f);
  EXPECT_FLOAT_EQ(w.backend->Settings(plays[0].voice)->pitch, 1.5f);
  EXPECT_TRUE(w.backend->Settings(plays[0].voice)->loop);
  // The new volume is multiplied by the scale given at the start, 0.5 × 0.5 = 0.25.
  EXPECT_FLOAT_EQ(w.backend->Settings(plays[1].voice)->volume, 0.25f) << "one-shots keep their scale";
  EXPECT_FALSE(w.backend->Settings(plays[1].voice)->loop);
  // One change per voice, although volume and pitch were both set: the fields are compared once a
  // frame, not sent on each assignment.
  EXPECT_EQ(w.Calls(CallType::Change).size(), 2u);

  // Muting turns the volume to 0 but leaves the voices running, so clearing it later brings the
  // sound back in place.
  s->Mute = true;
  s->Loop = false;
  w.Frame();
  EXPECT_EQ(w.backend->Settings(plays[0].voice)->volume, 0.0f);
  EXPECT_FALSE(w.backend->Settings(plays[0].voice)->loop);
  EXPECT_EQ(w.backend->Settings(plays[1].voice)->volume, 0.0f);
  s->Volume = std::numeric_limits<float>::quiet_NaN();
  s->Mute = false;
  w.Frame();
  EXPECT_EQ(w.backend->Settings(plays[0].voice)->volume, 1.0f) << "a volume that is not a number plays as 1";
}

TEST(AudioListener, MasterVolumeReachesTheBackendAtOnceAndOnInstall) {
  AudioWorld w;
  w.Load(R"({"objects": []})");
  // Reads the list anew on each call, so it also shows values sent after the lambda was made.
  auto masters = [&w] {
    std::vector<float> v;
    for (auto& c : w.Calls(CallType::MasterVolume))
      v.push_back(c.masterVolume);
    return v;
  };
  EXPECT_EQ(masters(), (std::vector<float>{1.0f})) << "the installed backend hears the master volume";
  AudioListener::SetMasterVolume(0);
  EXPECT_EQ(w.backend->MasterVolume(), 0.0f);
  AudioListener::SetMasterVolume(2.5f);
  AudioListener::SetMasterVolume(-1);
  TestSupport::LogCapture log;
  AudioListener::SetMasterVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(log.Contains("not a number"));
  // 2.5 arrives as 1 and -1 as 0. The value that is not a number sends nothing, so the list ends
  // at the earlier 0 and the master volume stays there.
  EXPECT_EQ(masters(), (std::vector<float>{1, 0, 1, 0}));
  EXPECT_EQ(AudioListener::MasterVolume(), 0.0f);

  AudioListener::SetMasterVolume(0.3f);
  w.Install();
  // The list holds one entry because the new backend has its own record, without the calls made to
  // the old one.
  EXPECT_EQ(masters(), (std::vector<float>{0.3f})) << "a new backend starts at the master volume";
}

TEST(AudioSource, PlaysOnEnableWhenAskedAndStopsWhenDisabledOrItsSceneGoes) {
  AudioWorld w;
  w.WriteClip("hum", 0.5);
  w.Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Engine.AudioSource", "Clip": "sounds/hum.json", "Loop": true}]},
    {"name": "B", "components": [{"type": "Engine.AudioSource", "Clip": "sounds/hum.json", "PlayOnAwake": false}]},
    {"name": "C", "components": [{"type": "Engine.AudioSource"}]},
    {"name": "D", "components": [{"type": "Engine.AudioSource", "Clip": "sounds/hum.json", "Loop": true}]}]})");
  AudioSource* a = w.Source("A");
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FALSE(w.Source("B")->IsPlaying()) << "PlayOnAwake off";
  EXPECT_FALSE(w.Source("C")->IsPlaying()) << "no clip: nothing, quietly";
  a->Owner().SetActive(false);
  EXPECT_FALSE(a->IsPlaying());
  TestSupport::LogCapture log;
  a->Play();
  EXPECT_TRUE(log.Contains("AudioSource 'A': Play on a disabled source"));
  a->Owner().SetActive(true);
  EXPECT_TRUE(a->IsPlaying()) << "enabled again: plays again";

  AudioSource* survivor = w.Source("D");
  // Must come before the next Load, which ends the scene that D belongs to. D loops, so it cannot
  // simply run out before the check.
  Engine::DontDestroyOnLoad(&survivor->Owner());
  w.Load(R"({"objects": []})");
  w.Frame();
  EXPECT_EQ(w.backend->PlayingCount(), 1) << "the scene's sources stopped with it";
  EXPECT_TRUE(survivor->IsPlaying());
}

// With three voices, the loop and two shots fill them all and the third shot has to take the place
// of the first. No frame is stepped, so a voice that stops was displaced and did not reach its
// end.
TEST(AudioBackend, BusyVoicesGiveWayOldestOneShotFirstAndLoopsAreKept) {
  AudioWorld w(3);
  w.Load(SourceScene(R"(, "PlayOnAwake": false)"));
  AudioSource* s = w.Source("Speaker");
  s->Clip = MemoryClip("loop", 1.0);
  s->Loop = true;
  s->Play();
  Engine::AssetRef<Engine::AudioClip> shot = MemoryClip("shot", 1.0);
  for (int i = 0; i < 3; ++i)
    s->PlayOneShot(shot);
  auto plays = w.Calls(CallType::Play);
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_TRUE(w.backend->IsPlaying(plays[0].voice)) << "the loop keeps its voice";
  EXPECT_FALSE(w.backend->IsPlaying(plays[1].voice)) << "the oldest one-shot gave way";
  EXPECT_TRUE(w.backend->IsPlaying(plays[2].voice));
  EXPECT_TRUE(w.backend->IsPlaying(plays[3].voice));

  Engine::SceneObject* more = Engine::CreateObject("More");
  // These two loops take the voices of the remaining one-shots, which leaves three loops on three
  // voices.
  for (int i = 0; i < 2; ++i) {
    auto* loop = Engine::CreateObject("Loop", more)->AddComponent<AudioSource>();
    loop->Clip = shot;
    loop->Loop = true;
    loop->Play();
  }
  TestSupport::LogCapture log;
  s->PlayOneShot(shot);
  // A refused play is still recorded, with voice 0 standing for none.
  EXPECT_EQ(w.Calls(CallType::Play).back().voice, 0u) << "every voice loops: refused";
  EXPECT_TRUE(log.Contains("every voice is playing a loop"));
}

TEST(AudioSource, SteadyPlayingAllocatesNothingPerFrame) {
  TestSupport::HeadlessEngine engine;
  // Declared after the engine it is built from, so it is destroyed first.
  Engine::AudioSystem audio(engine.Rt());
  engine.LoadScene(R"({"objects": []})");
  Engine::AssetRef<Engine::AudioClip> shot = MemoryClip("shot", 0.1), loop = MemoryClip("loop", 0.5);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 16; ++i) {
    auto* s = Engine::CreateObject("S" + std::to_string(i))->AddComponent<AudioSource>();
    s->Clip = loop;
    s->Loop = true;
    s->Play();
    sources.push_back(s);
  }
  auto frame = [&](int f) {
    for (size_t i = 0; i < sources.size(); ++i) {
      // Each source fires a shot every tenth frame, staggered by its index: at frame 0 these are
      // sources 0 and 10, at frame 1 only source 9. A shot lasts 6 frames, so it ends before the
      // same source fires again.
      if ((f + static_cast<int>(i)) % 10 == 0) sources[i]->PlayOneShot(shot, 0.5f);
      // The volume climbs from 0.5 to 0.69 over 20 frames and starts over, so it differs from the
      // previous frame's and every frame has changes to send.
      sources[i]->Volume = 0.5f + 0.01f * static_cast<float>(f % 20);
    }
    engine.Frames(1);
  };
  for (int f = 0; f < 60; ++f)
    frame(f);
  int playing = 0;
  TestSupport::AllocationCounter count;
  // Continues from frame 60, so the shot and volume patterns run on unbroken from the warm-up.
  for (int f = 60; f < 360; ++f) {
    frame(f);
    // Checks one source per frame in turn and adds 1 if it plays, so 300 frames give 300 only if
    // no check failed.
    playing += sources[static_cast<size_t>(f) % sources.size()]->IsPlaying();
  }
  EXPECT_EQ(count.Count(), 0u);
  EXPECT_EQ(playing, 300);
}
