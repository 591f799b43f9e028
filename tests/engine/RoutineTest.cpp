/*
 * Tests coroutines tied to a component: they start at once, are resumed by the engine's frames and
 * end with their host. Fixture gives each test an engine, an empty scene and one Host. The
 * routines report through pointers to the test's local variables, so those must stay alive as long
 * as a routine can write to them. The last test checks that updating and resuming many objects
 * settles into frames without memory allocation.
 */
#include <gtest/gtest.h>

#include "engine/routines/Awaiters.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "tests/engine/Recorder.h"
#include "tests/support/TestSupport.h"

using namespace EngineTests;

namespace {
// Lives as a local inside a routine, so its destructor shows when the coroutine's frame is
// destroyed, whether the routine finished or was stopped.
struct Flag {
  bool* destroyed;
  ~Flag() { *destroyed = true; }
};

Engine::Task<int> Twice(int v) {
  co_await Engine::NextFrame();
  co_return v * 2;
}

Engine::Task<> Steps(std::vector<std::string>* log, bool* localDestroyed) {
  Flag f{localDestroyed};
  log->push_back("begin");
  int x = co_await Twice(21);
  log->push_back("got " + std::to_string(x));
  co_await Engine::WaitForSeconds(1.0);
  log->push_back("after game second");
  co_await Engine::WaitUntil([] { return Engine::Time::FrameCount() >= 200; });
  log->push_back("until");
}

class Host : public Engine::Component {};

struct Fixture {
  TestSupport::HeadlessEngine engine;
  Engine::SceneObject* obj;
  Host* host;
  Fixture() {
    engine.LoadScene(R"({"objects": []})");
    obj = Engine::CreateObject("Host");
    host = obj->AddComponent<Host>();
  }
};
}  // namespace

TEST(Routines, RunAtOnceToFirstWaitThenResumeOncePerFrame) {
  Fixture f;
  std::vector<std::string> log;
  bool destroyed = false;
  f.host->StartRoutine(Steps(&log, &destroyed));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  f.engine.Frames(1);
  EXPECT_EQ(log.back(), "got 42") << "a nested task resumes the next frame and returns its value";
  // About half a second, short of the one second wait. The next 40 frames pass it, and 200 more
  // take the frame count beyond 200.
  f.engine.Frames(30);
  EXPECT_EQ(log.size(), 2u);
  f.engine.Frames(40);
  EXPECT_EQ(log.back(), "after game second");
  f.engine.Frames(200);
  EXPECT_EQ(log.back(), "until");
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(f.engine.Rt().Routines().Count(), 0u);
}

TEST(Routines, DieWithTheirHostOnDisableAndDestroy) {
  for (bool destroyHost : {false, true}) {
    Fixture f;
    std::vector<std::string> log;
    bool destroyed = false;
    f.host->StartRoutine(Steps(&log, &destroyed));
    f.engine.Frames(2);
    if (destroyHost) Engine::Destroy(f.obj);
    else f.obj->SetActive(false);
    f.engine.Frames(1);
    EXPECT_TRUE(destroyed) << "the routine's frame (and its locals) are gone";
    // Five seconds, long enough for the one second wait to end had the routine survived.
    f.engine.Frames(300);
    EXPECT_EQ(log.back(), "got 42");
    EXPECT_EQ(f.engine.Rt().Routines().Count(), 0u);
  }
}

TEST(Routines, GameTimeWaitsStopAtZeroTimeScaleWhileRealTimeWaitsRun) {
  Fixture f;
  bool game = false, real = false;
  // State goes in as parameters, which a coroutine copies into its frame; captures would stay
  // behind in the lambda object.
  auto wait = [](bool* done, bool realTime) -> Engine::Task<> {
    if (realTime) co_await Engine::WaitForSecondsRealtime(0.5);
    else co_await Engine::WaitForSeconds(0.5);
    *done = true;
  };
  Engine::Time::SetTimeScale(0);
  f.host->StartRoutine(wait(&game, false));
  f.host->StartRoutine(wait(&real, true));
  // These 60 frames are one second of real time but no game time at all.
  f.engine.Frames(60);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Engine::Time::SetTimeScale(1);
  f.engine.Frames(40);
  EXPECT_TRUE(game);
}

TEST(Routines, InactiveHostRefusesAndErrorsInsideAreLogged) {
  Fixture f;
  TestSupport::LogCapture logs;
  auto failing = []() -> Engine::Task<> {
    co_await Engine::NextFrame();
    throw std::runtime_error("boom");
  };
  f.host->StartRoutine(failing());
  f.engine.Frames(2);
  EXPECT_TRUE(logs.Contains("failed: boom"));
  f.obj->SetActive(false);
  // The refusal shows both in the returned 0 and in the log.
  EXPECT_EQ(f.host->StartRoutine(failing()), 0u);
  EXPECT_TRUE(logs.Contains("could not be started"));
}

TEST(Routines, SelfStopInsideARoutineEndsItAtItsNextWait) {
  Fixture f;
  int steps = 0;
  auto selfStop = [](Host* h, int* n) -> Engine::Task<> {
    ++*n;
    h->StopAllRoutines();
    ++*n;  // runs on to the next wait, as the host's own code would
    co_await Engine::NextFrame();
    ++*n;
  };
  f.host->StartRoutine(selfStop(f.host, &steps));
  f.engine.Frames(3);
  EXPECT_EQ(steps, 2);
}

namespace {
class Busy : public Engine::Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { --updates; }
};

Engine::Task<> Forever(int* ticks) {
  for (;;) {
    co_await Engine::NextFrame();
    ++*ticks;
    co_await Engine::WaitForSeconds(0.05);
  }
}

Engine::Task<int> Half(int v) {
  co_await Engine::NextFrame();
  co_return v / 2;
}

// Starts short routines every frame that finish a few frames later, of both lifetimes, one
// of them awaiting a nested task.
class Spawner : public Engine::Component {
 public:
  // Must be set before the first Update, because the routines write through it.
  int* finished = nullptr;
  void Update() override {
    StartRoutine(Short(finished));
    StartRoutine(Short(finished), Engine::RoutineLifetime::WhileHostActive);
  }
  // Half(4) returns 2, so each finished routine adds exactly 1 to the count.
  static Engine::Task<> Short(int* finished) {
    int two = co_await Half(4);
    co_await Engine::WaitForSecondsRealtime(0.04);
    *finished += two / 2;
  }
};
}  // namespace

TEST(FrameLoop, BusyFramesAllocateNothingInSteadyState) {
  Fixture f;
  int ticks = 0, finished = 0;
  for (int i = 0; i < 200; ++i) {
    Engine::SceneObject* o = Engine::CreateObject("Busy");
    o->AddComponent<Busy>();
    // Every fourth object loops forever and every fourth spawns, which makes 50 of each among the
    // 200.
    if (i % 4 == 0) o->AddComponent<Host>()->StartRoutine(Forever(&ticks));
    if (i % 4 == 1) o->AddComponent<Spawner>()->finished = &finished;
  }
  f.engine.Frames(60);  // warm-up: lists, buffers, routine states and frames reach their size
  int finishedBefore = finished;
  // Created after the warm-up so that the allocations made while setting up are not counted.
  TestSupport::AllocationCounter counter;
  f.engine.Frames(300);
  EXPECT_EQ(counter.Count(), 0u);
  // The 0.05 s wait is three frames, so even at five frames a turn 50 hosts make 3600 ticks in 360
  // frames.
  EXPECT_GT(ticks, 1000);
  EXPECT_EQ(finished - finishedBefore, 50 * 2 * 300)
      << "two routines a frame started and finished per spawner";
}
