/*
 * Follows sound recipes from JSON to playback. The first tests load a recipe through an asset
 * database, render it directly, and judge the samples by measured peak, frequency and brightness,
 * with no stored audio to compare against. The later ones run a headless engine with a recording
 * backend, whose audible flag decides whether a recipe is only measured or is synthesised on a
 * worker, with waiting plays started in a later frame. The render counter is shared by the whole
 * process, so tests compare it with a value read beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/audio/ClipWorker.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/AssetDatabase.h"
#include "tests/engine/audio/AudioWorld.h"

using namespace AudioTests;
using Engine::AudioSource;
using Engine::SoundRecipe;
using Engine::SoundSynth;
using CallType = Engine::RecordingAudioBackend::CallType;

namespace {

// A recipe read from JSON the way the asset database reads it.
std::shared_ptr<SoundRecipe> Recipe(TestSupport::TempDir& dir, const std::string& fields,
                                    const std::string& name = "r") {
  // The types must be registered before the database meets the "type" name in the file.
  Engine::RegisterEngineTypes();
  // The fields are pasted in as bare JSON members, since the braces and the type are added here.
  // Recipes sharing one folder need different names, or a later one overwrites the file of an
  // earlier one.
  dir.Write("sounds/" + name + ".json", R"({"type": "Engine.SoundRecipe", )" + fields + "}");
  Engine::AssetDatabase db(dir.Path());
  return db.Load<SoundRecipe>("sounds/" + name + ".json");
}

std::vector<float> Render(const SoundRecipe& r) {
  std::vector<float> out;
  std::string error;
  EXPECT_TRUE(Engine::SoundSynth::Render(r, out, error)) << error;
  return out;
}

// Looks at [from, to), with the end cut to the sample count; an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i)
    p = std::max(p, std::fabs(s[i]));
  return p;
}

// Upward zero crossings per second over [from, to): the frequency of a plain tone.
double Frequency(const std::vector<float>& s, size_t from, size_t to, int rate) {
  // A plain tone crosses zero upwards once per cycle. The count can be off by about one, which is
  // 10 Hz over a 0.1 s window, so the tolerances depend on the window length. The end is not cut
  // to the sample count here, so it must lie within the sound.
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    crossings += s[i - 1] < 0 && s[i] >= 0;
  return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

// Mean squared difference of neighbours over mean square: how much of the sound is high.
double Brightness(const std::vector<float>& s) {
  // Scaling the samples scales both sums alike, so loudness cancels out. Unrelated neighbours, as
  // in white noise, give about 2, and slowly changing samples give nearly 0. The sound must not be
  // silent, because its power is the divisor.
  double diff = 0, power = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    diff += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    power += s[i] * s[i];
  }
  return diff / power;
}

}  // namespace

TEST(SoundRecipe, RendersToTheLengthOfItsLongestLayerPlusTheEchoTail) {
  struct Case {
    const char* name;
    const char* fields;
    double seconds;
  };
  // A layer ends at its start plus its repeats: three repeats 0.2 s apart put the last start at
  // 0.4 s, and 0.1 s more makes 0.5 s. The echo tail is added after the latest end, so 0.2 s and a
  // 0.3 s tail also make 0.5 s.
  for (const Case& c : std::vector<Case>{
           {"one layer", R"("Layers": [{"Duration": 0.25}])", 0.25},
           {"a late layer", R"("Layers": [{"Duration": 0.25}, {"Start": 0.5, "Duration": 0.1}])", 0.6},
           {"repeats", R"("Layers": [{"Duration": 0.1, "Repeat": 3, "Interval": 0.2}])", 0.5},
           {"echo tail", R"("Echo": {"Delay": 0.05, "Tail": 0.3}, "Layers": [{"Duration": 0.2}])", 0.5},
           {"another rate", R"("Frequency": 22050, "Layers": [{"Duration": 0.2}])", 0.2}}) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    auto r = Recipe(dir, c.fields);
    ASSERT_TRUE(r->LoadAudioData());
    EXPECT_EQ(r->Channels(), 1);
    // Rounded rather than cut, because a product such as 0.6 * 44100 may land just under a whole
    // number and lose a frame.
    EXPECT_EQ(r->SampleFrames(), static_cast<size_t>(std::llround(c.seconds * r->Frequency)));
    EXPECT_NEAR(r->Length(), c.seconds, 1e-4);
  }
}

TEST(SoundRecipe, LevelsStayWithinRangeAndPeakSetsTheLoudestSample) {
  TestSupport::TempDir dir;
  // Four full-scale layers on top of each other would reach 4 without the clamp.
  const std::string loud =
      R"("Layers": [{"Wave": "SQUARE", "Pitch": 200, "Duration": 0.2, "Volume": 4},
                    {"Wave": "NOISE", "Duration": 0.2, "Volume": 4, "Drive": 5}])";
  std::vector<float> clamped = Render(*Recipe(dir, loud, "loud"));
  EXPECT_LE(Peak(clamped), 1.0f);
  // The check above sets the bound; this one shows that the mix really was driven up to it.
  EXPECT_FLOAT_EQ(Peak(clamped), 1.0f);

  // The same overloaded layers, now scaled so that the loudest sample is 0.5 instead of 1.
  std::vector<float> peaked = Render(*Recipe(dir, R"("Peak": 0.5, )" + loud, "peaked"));
  EXPECT_NEAR(Peak(peaked), 0.5f, 1e-6);

  // With no Peak given, a single layer keeps the level that the recipe's Volume sets.
  std::vector<float> quiet =
      Render(*Recipe(dir, R"("Volume": 0.25, "Layers": [{"Duration": 0.2, "Pitch": 100}])", "q"));
  EXPECT_NEAR(Peak(quiet), 0.25f, 0.01f);
  EXPECT_EQ(quiet.back(), 0.0f) << "the end fades to silence, so no click";
  EXPECT_LT(std::fabs(quiet.front()), 0.01f) << "and the attack starts from it";
}

TEST(SoundRecipe, RendersTheSameSamplesEveryTimeAndTheSeedMakesVariants) {
  TestSupport::TempDir dir;
  const std::string noisy =
      R"("Layers": [{"Wave": "NOISE", "Duration": 0.1, "Filter": "LOW_PASS", "Cutoff": 3000},
                                          {"Wave": "SAW", "Duration": 0.1, "Pitch": 300, "PitchEnd": 90}]})";
  // The text above ends with a closing brace that Recipe adds itself, so the last character is cut
  // off. Recipes a and b differ only in name, and c only in name and seed.
  auto a = Recipe(dir, R"("Seed": 5, )" + noisy.substr(0, noisy.size() - 1), "a");
  auto b = Recipe(dir, R"("Seed": 5, )" + noisy.substr(0, noisy.size() - 1), "b");
  auto other = Recipe(dir, R"("Seed": 6, )" + noisy.substr(0, noisy.size() - 1), "c");
  // Rendering one recipe twice shows that no random state is carried from one render to the next.
  EXPECT_EQ(Render(*a), Render(*a));
  EXPECT_EQ(Render(*a), Render(*b));
  EXPECT_NE(Render(*a), Render(*other));
}

TEST(SoundRecipe, SweepsEnvelopesAndFiltersShapeTheSound) {
  TestSupport::TempDir dir;
  const int rate = 44100;
  // A tone falling two octaves over the first half second (exponentially), then held.
  std::vector<float> sweep = Render(*Recipe(
      dir, R"("Layers": [{"Duration": 1, "Pitch": 1000, "PitchEnd": 250, "SweepTime": 0.5}])", "sweep"));
  // The window from 0.2 to 0.3 s is centred on 0.25 s, halfway through the sweep. There an
  // exponential fall from 1000 to 250 Hz passes 500, while a linear one would pass 625.
  EXPECT_NEAR(Frequency(sweep, rate / 5, rate * 3 / 10, rate), 500, 15) << "an octave down halfway";
  // From 0.5 s on the pitch is held, so the window can be longer and the tolerance tighter.
  EXPECT_NEAR(Frequency(sweep, rate / 2, rate * 9 / 10, rate), 250, 10);

  // Two beeps an octave apart: the repeat is transposed, and there is silence in the gap.
  std::vector<float> beeps = Render(*Recipe(
      dir,
      R"("Layers": [{"Duration": 0.2, "Pitch": 440, "Repeat": 2, "Interval": 0.3, "RepeatTranspose": 12}])",
      "beeps"));
  EXPECT_NEAR(Frequency(beeps, 0, rate / 5, rate), 440, 15);
  // The second beep starts at 0.3 s, and 12 semitones up doubles 440 Hz to 880 Hz.
  EXPECT_NEAR(Frequency(beeps, rate * 3 / 10, rate / 2, rate), 880, 25);
  // Silence between the beeps must be exactly zero; the range starts one sample after the nominal
  // end of the first beep.
  EXPECT_EQ(Peak(beeps, rate / 5 + 1, rate * 3 / 10), 0.0f);

  // Attack, then a decay to silence.
  std::vector<float> pluck = Render(*Recipe(
      dir,
      R"("Layers": [{"Duration": 0.5, "Pitch": 200, "Attack": 0.05, "Decay": 0.1, "Sustain": 0, "Release": 0}])",
      "pluck"));
  // The attack takes 50 ms, so a straight rise would have reached 0.2 after 10 ms.
  EXPECT_LT(Peak(pluck, 0, rate / 100), 0.25f) << "still rising after 10 ms";
  // The window runs from 40 to 62.5 ms, around the end of the attack, and holds over four cycles
  // of the 200 Hz tone, so it is sure to contain crests.
  EXPECT_GT(Peak(pluck, rate / 25, rate / 16), 0.9f) << "full at the end of the attack";
  // Attack and decay are over at 0.15 s, and a sustain of 0 leaves nothing from there on; the
  // window starts at 0.2 s.
  EXPECT_LT(Peak(pluck, rate / 5, rate / 2), 0.01f) << "gone after the decay";

  // The same noise through a low-pass and a high-pass filter.
  auto noise = [&](const char* filter, const char* name) {
    // Only the filter differs between the three sounds, so a difference in brightness comes from
    // it alone.
    return Render(*Recipe(dir,
                          std::string(R"("Layers": [{"Wave": "NOISE", "Duration": 0.3, "Filter": ")") +
                              filter + R"(", "Cutoff": 800}])",
                          name));
  };
  double white = Brightness(noise("NONE", "white")), low = Brightness(noise("LOW_PASS", "low")),
         high = Brightness(noise("HIGH_PASS", "high"));
  EXPECT_LT(low, white / 10);
  // Cutting below 800 Hz removes only a small part of a band that reaches 22050 Hz, so the
  // high-pass result need only be brighter, not many times brighter.
  EXPECT_GT(high, white);
}

TEST(SoundRecipe, FaultyRecipesNameTheLayerAndFieldAndPlayNothing) {
  struct Case {
    const char* fields;
    const char* error;
  };
  // Layers are counted from 0, and an empty layer is valid, so the bad pitch in the second entry
  // is reported as layer 1. In the last case the second repeat starts at 5 s and lasts 6 s, which
  // makes 11 s. The texts may be just the start of the logged message.
  for (const Case& c : std::vector<Case>{
           {R"("Layers": [])", "a recipe needs at least one layer"},
           {R"("Layers": [{"Duration": 0}])", "layer 0: Duration must be above 0"},
           {R"("Layers": [{}, {"Pitch": -5}])", "layer 1: Pitch must be above 0"},
           {R"("Layers": [{"Pitch": 30000}])", "layer 0: Pitch must be above 0 and at most 22050"},
           {R"("Layers": [{"Sustain": 2}])", "layer 0: Sustain must be from 0 to 1 (got 2)"},
           {R"("Layers": [{"Repeat": 0}])", "layer 0: Repeat must be from 1 to 64"},
           {R"("Frequency": 1000, "Layers": [{}])", "Frequency must be from 8000 to 96000"},
           {R"("Echo": {"Feedback": 1.5}, "Layers": [{}])", "Echo.Feedback must be from 0 to 0.95"},
           {R"("Layers": [{"Duration": 6, "Repeat": 2, "Interval": 5}])",
            "the sound would last 11 s; at most 10 s"}}) {
    SCOPED_TRACE(c.fields);
    // Each case gets its own engine and assets folder, so a recipe loaded for one case cannot
    // serve the next.
    AudioWorld w;
    Engine::RegisterEngineTypes();
    w.engine.Assets().Write("sounds/bad.json",
                            std::string(R"({"type": "Engine.SoundRecipe", )") + c.fields + "}");
    TestSupport::LogCapture log;
    w.Load(
        R"({"objects": [{"name": "Speaker", "components": [{"type": "Engine.AudioSource", "Clip": "sounds/bad.json"}]}]})");
    // Counted before Play is called, so the fault has to be reported once while the scene loads.
    EXPECT_EQ(log.Count("AudioClip 'bad': sounds/bad.json: " + std::string(c.error)), 1u);
    AudioSource* s = w.Source("Speaker");
    s->Play();
    w.Frame();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(w.Calls(CallType::Play).empty());
  }
}

namespace {
const char* kBlip = R"({"type": "Engine.SoundRecipe", "Layers": [{"Wave": "TRIANGLE", "Duration": 0.25}]})";
// PlayOnAwake is left out, and the tests below rely on the source starting its clip by itself when
// the scene loads.
const char* kSpeaker =
    R"({"objects": [{"name": "Speaker", "components": [{"type": "Engine.AudioSource", "Clip": "sounds/blip.json"}]}]})";
}  // namespace

// Without a sound device nothing is heard, so nothing is synthesised: the recipe only works out
// its length, and voices still end when the sound would.
TEST(SoundRecipe, WithoutASoundDeviceIsMeasuredNotSynthesised) {
  AudioWorld w;
  Engine::RegisterEngineTypes();
  w.engine.Assets().Write("sounds/blip.json", kBlip);
  const uint64_t renders = SoundSynth::RenderCount();
  w.Load(kSpeaker);
  AudioSource* s = w.Source("Speaker");
  // Ready and loaded are different states: a ready clip has a known length and can be played,
  // while a loaded one also holds its samples.
  ASSERT_TRUE(s->Clip->IsReady()) << "ready when the source woke";
  EXPECT_FALSE(s->Clip->IsLoaded());
  EXPECT_EQ(SoundSynth::RenderCount(), renders);
  auto plays = w.Calls(CallType::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "blip");
  // At 60 frames a second, 14 frames are 0.233 s and 16 are 0.267 s, on either side of the 0.25 s
  // clip.
  w.Frame(14);
  EXPECT_TRUE(s->IsPlaying());
  w.Frame(2);
  EXPECT_FALSE(s->IsPlaying()) << "a quarter of a second is 15 frames";
  // Measured as rendering would give.
  auto rendered = std::dynamic_pointer_cast<SoundRecipe>(s->Clip->Clone());
  // The rendering is done on a clone, so the source's own clip stays measured only and the two
  // frame counts come from different paths.
  ASSERT_TRUE(rendered->LoadAudioData());
  EXPECT_EQ(rendered->SampleFrames(), s->Clip->SampleFrames());
}

// With a sound device the recipe is synthesised on the worker, never in a frame: a source that
// plays on waking starts when the samples arrive. The samples stay for the next scene, which
// finds the clip ready and synthesises nothing.
TEST(SoundRecipe, WithASoundDeviceIsSynthesisedOnTheWorkerOncePerProcess) {
  AudioWorld w(Engine::SilentAudioBackend::kDefaultVoices, true);
  Engine::RegisterEngineTypes();
  w.engine.Assets().Write("sounds/blip.json", kBlip);
  // This has the same content under another path, so it is a separate clip with its own render.
  w.engine.Assets().Write("sounds/chirp.json", kBlip);
  ASSERT_NE(w.audio->Worker(), nullptr);
  w.Load(kSpeaker);
  AudioSource* s = w.Source("Speaker");
  auto chirp = w.engine.Rt().Assets().Load<Engine::AudioClip>("sounds/chirp.json");
  s->PlayOneShot(chirp);
  EXPECT_TRUE(chirp->IsPending()) << "prepared by the one-shot, rendered on the worker";
  // This clip was queued while the scene loaded, so the worker may have delivered it already; the
  // checks hold only while it is still waiting.
  if (s->Clip->IsPending()) {
    EXPECT_TRUE(w.Calls(CallType::Play).empty()) << "waiting for its samples";
    EXPECT_TRUE(s->IsPlaying()) << "a pending play counts as playing";
  }
  // Waiting lets the worker finish both renders, and the frame after it lets the audio system
  // start the plays that were held back.
  w.audio->Worker()->WaitIdle();
  w.Frame();
  ASSERT_TRUE(s->Clip->IsLoaded());
  ASSERT_EQ(w.Calls(CallType::Play).size(), 2u) << "both plays started once their clips were ready";
  // The waking play was asked for before the one-shot, and the calls keep that order.
  EXPECT_EQ(w.Calls(CallType::Play)[0].clip, "blip");
  EXPECT_EQ(w.Calls(CallType::Play)[1].clip, "chirp");
  EXPECT_NEAR(s->Clip->Length(), 0.25, 1e-3);

  // A scene's private copy of a recipe keeps the samples.
  auto copy = std::dynamic_pointer_cast<SoundRecipe>(s->Clip->Clone());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->IsLoaded());
  EXPECT_EQ(copy->Samples(), s->Clip->Samples());

  const uint64_t renders = SoundSynth::RenderCount();
  // Earlier calls are dropped, so the single play counted below belongs to the reloaded scene.
  w.backend->Clear();
  w.Load(kSpeaker);
  EXPECT_EQ(SoundSynth::RenderCount(), renders) << "cached across scenes";
  EXPECT_TRUE(w.Source("Speaker")->Clip->IsLoaded());
  EXPECT_EQ(w.Calls(CallType::Play).size(), 1u) << "ready as the scene starts";
}

// Preparing a folder at start-up queues every recipe in it; other assets there are skipped.
TEST(SoundRecipe, AFolderIsPreparedAtStartUpOnlyWithASoundDevice) {
  Engine::RegisterEngineTypes();
  for (bool audible : {false, true}) {
    AudioWorld w(Engine::SilentAudioBackend::kDefaultVoices, audible);
    w.engine.Assets().Write("sounds/blip.json", kBlip);
    w.engine.Assets().Write("sounds/bloop.json", kBlip);
    w.engine.Assets().Write("sounds/mixer.json", R"({"type": "Engine.Material"})");
    const uint64_t renders = SoundSynth::RenderCount();
    // The result is the number of recipes queued: the material is not counted, and without a
    // device nothing is queued.
    EXPECT_EQ(w.audio->PrepareFolder("sounds"), audible ? 2u : 0u);
    if (!audible) continue;
    w.audio->Worker()->WaitIdle();
    w.Frame();
    // Both files hold the same recipe and still cost one render each, so samples are kept per
    // asset and not per content.
    EXPECT_EQ(SoundSynth::RenderCount(), renders + 2);
    EXPECT_TRUE(w.engine.Rt().Assets().Load<Engine::AudioClip>("sounds/bloop.json")->IsLoaded());
  }
}
