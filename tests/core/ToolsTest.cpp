/*
 * Checks the helpers that game code leans on: timers and next-frame actions, events, pausing,
 * random choices, scene searches, logging, awaited results, signal receivers, a connection check
 * and local-time seconds. Most tests build a World, a headless engine with one object and an empty
 * component that owns the routines, and step its frames by hand, so they decide exactly when
 * delayed work moves on. Callbacks write to local counters, which are compared after a known
 * number of frames. Several tests also capture the log or count allocations around a chosen
 * stretch of code.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>

#include "core/behaviour/Entity.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalReceiver.h"
#include "core/tools/AsyncResult.h"
#include "core/tools/DateTimeHelper.h"
#include "core/tools/Event.h"
#include "core/tools/PlovexLogger.h"
#include "core/tools/TimeHelper.h"
#include "core/tools/Tools.h"
#include "core/tools/Unwrapper.h"
#include "core/tools/UpdateTimer.h"
#include "engine/routines/Awaiters.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "platform/net/Network.h"
#include "tests/support/TestSupport.h"

using Plovex::Common::Tools;

namespace {
// Empty on purpose: timers and routines need a component to belong to, and this one adds no
// behaviour of its own.
class Host : public Engine::Component {};

// Both pointers refer into the scene loaded here and do not own anything. Loading another scene
// ends this one, so a test that does so must look its objects up again.
struct World {
  TestSupport::HeadlessEngine engine;
  Engine::SceneObject* obj;
  Host* host;
  World() {
    engine.LoadScene(R"({"objects": []})");
    obj = Engine::CreateObject("Host");
    host = obj->AddComponent<Host>();
  }
};

struct ToolsPing {};
// Listens on the global bus, while LocalListener below takes the same signal from the bus of its
// own entity.
struct Listener : Plovex::Controllers::SignalReceiver, Plovex::Common::IReceive<ToolsPing> {
  int heard = 0;
  void HandleSignal(const ToolsPing&) override { ++heard; }
};
struct LocalListener : Plovex::Behaviour::Behaviour, Plovex::Common::IReceive<ToolsPing> {
  int heard = 0;
  void HandleSignal(const ToolsPing&) override { ++heard; }
};
}  // namespace

TEST(Tools, StartTimerRunsOnRealTimeThroughAPauseWhileUpdateTimerStops) {
  World w;
  int fired = 0, ticks = 0;
  // This timer is not tied to a host and advances only when the test calls Update, so it has to be
  // called after each frame.
  Corvans::Helpers::UpdateTimer timer(1.0f, [&] { ++ticks; });
  Corvans::Helpers::TimeHelper::SetPause(true);
  Tools::StartTimer(*w.host, 1.0f, [&] { ++fired; });
  // Frames step about a sixtieth of a second: 59 of them reach 0.98 s, just short of the timer,
  // and the two after the check bring it to 1.02 s. The margin of a frame on either side absorbs
  // rounding.
  for (int i = 0; i < 59; ++i) {
    w.engine.Frames(1);
    timer.Update();
  }
  EXPECT_EQ(fired, 0);
  w.engine.Frames(2);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(ticks, 0) << "the update timer adds scaled time";
  Corvans::Helpers::TimeHelper::SetPause(false);
  // Counting starts from zero here because the paused frames added nothing; 61 frames therefore
  // give exactly one tick. The real-time timer has already run and does not repeat.
  for (int i = 0; i < 61; ++i) {
    w.engine.Frames(1);
    timer.Update();
  }
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(fired, 1);
}

TEST(Tools, StartTimerEdgeCasesAndNextFrame) {
  World w;
  int now = 0, inactive = 0, next = 0, dead = 0;
  Tools::StartTimer(*w.host, 0.0f, [&] { ++now; });
  EXPECT_EQ(now, 1) << "zero seconds runs inside the call";
  Tools::NextFrame(*w.host, [&] { ++next; });
  EXPECT_EQ(next, 0);
  w.engine.Frames(1);
  EXPECT_EQ(next, 1);
  // Both are pending when the object is switched off below, and neither may come back with it.
  Tools::NextFrame(*w.host, [&] { ++dead; });
  Tools::StartTimer(*w.host, 0.1f, [&] { ++dead; });
  w.obj->SetActive(false);  // the routines die with the host
  // The host is inactive at this moment, so the call is dropped at once and not kept for later.
  Tools::StartTimer(*w.host, 0.0f, [&] { ++inactive; });
  w.obj->SetActive(true);
  // Thirty frames are about half a second, well past the 0.1 s delay, so a surviving timer would
  // have run.
  w.engine.Frames(30);
  EXPECT_EQ(dead, 0);
  EXPECT_EQ(inactive, 0) << "an inactive host does nothing at all, even for zero seconds";
}

namespace {
// Starts a stop notice from its own OnDisable, as the movement controller does.
class StopNotice : public Engine::Component {
 public:
  int notices = 0;
  void OnDisable() override {
    // The component is already disabled at this point but its object is still active, and that is
    // enough to start. Capturing the raw this pointer relies on the action ending when the host is
    // destroyed.
    Tools::StartTimer(*this, 0.1f, [this] { ++notices; });
    Tools::NextFrame(*this, [this] { ++notices; });
  }
};

class Destroyer : public Engine::Component {
 public:
  // Held as a Ref because Update runs each frame, also after the target is gone, when a raw
  // pointer would dangle.
  Engine::Ref<Engine::Component> Target;
  void Update() override { Engine::Destroy(Target.Get()); }
};
}  // namespace

TEST(Tools, DeferredActionsNeedOnlyAnActiveObjectAndEndWithItsDeactivationOrTheHostsDestruction) {
  World w;
  TestSupport::LogCapture logs;
  auto* notice = w.obj->AddComponent<StopNotice>();
  notice->SetEnabled(false);  // its object stays active
  w.engine.Frames(10);
  // One notice comes from the timer and one from the next-frame action.
  EXPECT_EQ(notice->notices, 2) << "started from its own OnDisable, both ran";

  int ran = 0;
  Tools::NextFrame(*w.host, [&] { ++ran; });
  Tools::StartTimer(*w.host, 0.05f, [&] { ++ran; });
  w.host->SetEnabled(false);                  // a disable alone ends nothing
  Tools::NextFrame(*w.host, [&] { ++ran; });  // nor refuses anything
  w.engine.Frames(10);
  // The three are the two started before the disable and the one started after it.
  EXPECT_EQ(ran, 3);
  EXPECT_FALSE(logs.Contains("could not be started"));

  // Deactivation ends them, even if the object comes back in the same frame.
  Tools::StartTimer(*w.host, 0.05f, [&] { ran += 100; });
  w.obj->SetActive(false);
  w.obj->SetActive(true);
  // So does the host's destruction, from the moment it is marked: the timer is due in the
  // routine phase of the frame whose Update destroys the host, before the destroy phase.
  Tools::StartTimer(*notice, 0.01f, [&] { ran += 1000; });
  w.obj->AddComponent<Destroyer>()->Target = notice;
  w.engine.Frames(10);
  EXPECT_EQ(ran, 3);
  // Nothing may linger: ended timers must also give back their routines, not just stay silent.
  EXPECT_EQ(w.engine.Rt().Routines().Count(), 0u);
}

namespace {
// Every frame: a shot's delay, a stop smoothing, a pool return and a short routine.
class Shooter : public Engine::Component {
 public:
  int fired = 0;
  void Update() override {
    Tools::StartTimer(*this, 0.05f, [this] { ++fired; });
    // The extra vector makes a larger closure than the other timers have. Its x is 1, so the
    // comparison adds one like the rest.
    Tools::StartTimer(*this, 0.2f, [this, extra = Engine::Vector3(1, 2, 3)] { fired += extra.x > 0; });
    Tools::NextFrame(*this, [this] { ++fired; });
    StartRoutine(Burst(this));
  }
  // Static, with the object passed as a parameter, which the coroutine keeps in its own frame
  // across both waits.
  static Engine::Task<> Burst(Shooter* self) {
    co_await Engine::NextFrame();
    co_await Engine::WaitForSecondsRealtime(0.03);
    ++self->fired;
  }
};
}  // namespace

TEST(Tools, StartingAndExpiringManyTimersPerFrameAllocatesNothingInSteadyState) {
  World w;
  std::vector<Shooter*> shooters;
  for (int i = 0; i < 100; ++i)
    shooters.push_back(Engine::CreateObject("Shooter")->AddComponent<Shooter>());
  // The longest delay is 0.2 s, about 12 frames, so after 60 frames as many timers end per frame
  // as are started.
  w.engine.Frames(60);  // warm-up: routine states, frames and lists reach their size
  int before = 0;
  for (Shooter* s : shooters)
    before += s->fired;
  TestSupport::AllocationCounter counter;
  // Actions started before the window and ending in it make up for those that start in it and end
  // later. The total is therefore exact: 100 shooters, 300 frames and 4 actions give 120,000.
  w.engine.Frames(300);
  EXPECT_EQ(counter.Count(), 0u);
  int after = 0;
  for (Shooter* s : shooters)
    after += s->fired;
  EXPECT_EQ(after - before, 100 * 300 * 4) << "every timer, action and routine of the window ran";
}

TEST(Event, NestedRaisesAndChangesDuringARaiseStayInsideTheListAndCopyNoHandler) {
  Plovex::Common::Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference, and filled in below
  // before the first raise.
  Plovex::Common::Event<int>::Id second = 0;
  event.Subscribe([&](int depth) {
    calls.push_back("first " + std::to_string(depth));
    // Stops the recursion: the nested raise passes 1, so this handler raises once and not without
    // end.
    if (depth > 0) return;
    event.Unsubscribe(second);
    event.Subscribe([&](int d) { calls.push_back("late " + std::to_string(d)); });
    event.Raise(1);
  });
  second = event.Subscribe([&](int d) { calls.push_back("second " + std::to_string(d)); });
  // Too big for std::function's inline buffer: a copy per raise would allocate.
  std::array<char, 64> big{'t', 'h', 'i', 'r', 'd'};
  event.Subscribe(
      [&calls, big](int d) { calls.push_back(std::string(big.data()) + " " + std::to_string(d)); });
  // In the outer raise, "first 0" removes second, adds late and raises again. The nested raise
  // calls first, third and late, since late was there when it began. Back in the outer raise,
  // second is skipped and third runs, but late does not, as it joined after that raise had
  // started.
  event.Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "first 1", "third 1", "late 1", "third 0"}));
  // The three left are first, third and late.
  EXPECT_EQ(event.Count(), 3u);

  // Room is reserved before counting, and clear keeps it, so recording the calls cannot allocate.
  // Raising with 1 also avoids the branch that subscribes another handler.
  calls.reserve(64);
  calls.clear();
  TestSupport::AllocationCounter counter;
  event.Raise(1);
  EXPECT_EQ(counter.Count(), 0u) << "handlers are called in place (their short lines fit in place too)";
}

TEST(Tools, PauseRemembersTheFirstTimeScale) {
  TestSupport::LogCapture logs;
  Engine::Time::SetTimeScale(0.5f);
  Corvans::Helpers::TimeHelper::SetPause(true);
  // The second pause must not store the current scale of 0 as the one to restore, or the game
  // would stay frozen. The log counts below show that it is not reported again either.
  Corvans::Helpers::TimeHelper::SetPause(true);
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
  Corvans::Helpers::TimeHelper::SetPause(false);
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
  EXPECT_EQ(logs.Count("[TimeHelper] : set pause: True"), 1u);
  EXPECT_EQ(logs.Count("[TimeHelper] : set pause: False"), 1u);
}

TEST(Tools, RandomChoices) {
  // A fixed seed makes the draws, and so the counts, repeatable.
  Engine::Random::InitState(3);
  std::vector<int> items{10, 20, 30, 40};
  std::map<int, int> counts;
  // The weights add up to 3, so index 0 gets about a third of the 4000 draws and index 2 about two
  // thirds.
  for (int i = 0; i < 4000; ++i) counts[Tools::RandomIndexByWeights(items, {1, 0, 2, 0})]++;
  EXPECT_EQ(counts[1], 0) << "a zero weight in the middle is never drawn";
  EXPECT_GT(counts[2], counts[0]);
  EXPECT_LT(counts[3], 5) << "the last index only when the draw misses every interval";
  EXPECT_THROW(Tools::RandomIndexByWeights(items, {1, 2}), std::invalid_argument);
  // With no weight at all, no interval can be hit, so the choice falls through to the last index,
  // 3.
  EXPECT_EQ(Tools::RandomIndexByWeights(items, {0, 0, 0, 0}), 3);
  std::vector<int> shuffled = items;
  Tools::Shuffle(shuffled);
  // Sorting undoes the order, so the comparison shows that shuffling neither lost nor doubled an
  // item.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, items);
  EXPECT_FALSE(Tools::Chance(0.0f));
  // A chance above 1 is accepted and simply succeeds.
  EXPECT_TRUE(Tools::Chance(2.0f));
}

TEST(Tools, SceneSearchesAndGeometry) {
  World w;
  w.engine.LoadScene(R"({"objects": [{"name": "Root", "children": [
      {"name": "A", "tag": "Enemy", "children": [{"name": "Deep", "tag": "Enemy"}]},
      {"name": "B", "active": false, "tag": "Enemy", "children": [{"name": "Target"}]},
      {"name": "Target", "position": [4, 2, 0]}]}]})");
  Engine::SceneObject* root = Engine::FindObject("Root");
  std::vector<std::string> names;
  // The order shows a parent before its children and branch after branch. A match does not stop
  // the descent, which is how Deep is found, and the inactive B is included.
  for (auto* o : Tools::FindChildrenWithTag(*root, "Enemy")) names.push_back(o->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Deep", "B"}));
  // One Target lies under B at the second level and another directly under the root; the nearer
  // one wins.
  EXPECT_EQ(Tools::FindDeepChild(*root, "Target"), root->Child(2)) << "breadth first finds the shallow one";
  EXPECT_EQ(Tools::FindDeepChild(*root, "Root"), root);
  // A stands at the origin and Target at (4, 2, 0), so the plain middle would be (2, 1, 0).
  // Passing true makes the height 0.
  EXPECT_EQ(Tools::GetCenterPoint(std::vector<Engine::SceneObject*>{root->Child(0), root->Child(2)}, true),
            Engine::Vector3(2, 0, 0));
  // An empty list gives the zero vector, with no division by its size.
  EXPECT_EQ(Tools::GetCenterPoint(std::vector<Engine::SceneObject*>{}, false), Engine::Vector3::Zero());
  // Halfway along, the straight line is at (5, 1, 0), and the arc adds its full height of 3 there,
  // giving 4.
  Engine::Vector3 top = Tools::Parabola({0, 0, 0}, {10, 2, 0}, 3, 0.5f);
  EXPECT_FLOAT_EQ(top.x, 5);
  EXPECT_FLOAT_EQ(top.y, 1 + 3);
  std::string text = "12345";
  Tools::Reverse(text);
  EXPECT_EQ(text, "54321");
  Tools::DestroyChildren(*root);
  // Destroyed objects leave at the end of a frame, so the children are counted after one has
  // passed.
  w.engine.Frames(1);
  EXPECT_EQ(root->ChildCount(), 0u);
}

TEST(Tools, UnwrapperMovesLeavesUnderANewParent) {
  // The result is dropped; the call introduces the type before the scene data asks for it by the
  // string "Unwrapper".
  Engine::TypeOf<Plovex::Helpers::Unwrapper>();
  World w;
  w.engine.LoadScene(R"({"objects": [{"name": "Holder", "children": [{"name": "U",
      "components": [{"type": "Unwrapper"}],
      "children": [{"name": "Mid", "children": [{"name": "Leaf1"}, {"name": "Leaf2"}]}, {"name": "Leaf3"}]}]}]})");
  Engine::SceneObject* holder = Engine::FindObject("Holder");
  Engine::SceneObject* target = holder->Find("new_parent");
  ASSERT_NE(target, nullptr);
  // The three leaves arrive from two depths and keep their order in the tree. The new parent is a
  // child of Holder, beside U and not inside it.
  ASSERT_EQ(target->ChildCount(), 3u);
  EXPECT_EQ(target->Child(0)->Name(), "Leaf1");
  EXPECT_EQ(target->Child(2)->Name(), "Leaf3");
  EXPECT_NE(holder->Find("U/Mid"), nullptr) << "intermediate objects stay";
}

TEST(Tools, LoggerFormatsLinesAndAlwaysWritesExceptions) {
  World w;
  TestSupport::LogCapture logs;
  // The second argument decides whether the scene name, here Test, is put before the tag.
  Plovex::Common::PlovexLogger withScene("Tagged", true), plain("Plain", false);
  withScene.LogDebug("hello");
  plain.LogError("bad");
  plain.Enabled = false;
  plain.LogDebug("hidden");
  plain.LogException(std::runtime_error("kept"));
  // The hidden debug line is missing, while the exception adds two lines even on a disabled
  // logger: its text and then an entry of exception level.
  ASSERT_EQ(logs.Lines().size(), 4u);
  EXPECT_EQ(logs.Lines()[0].text, "[Test]-[Tagged] : hello");
  EXPECT_EQ(logs.Lines()[1].text, "[Plain] : bad");
  EXPECT_EQ(logs.Lines()[1].level, Engine::LogLevel::Error);
  EXPECT_EQ(logs.Lines()[2].text, "[Plain] : kept");
  EXPECT_EQ(logs.Lines()[3].level, Engine::LogLevel::Exception);
}

namespace {
// Logs from its disable and destroy calls, as services do when their scene ends.
class SceneEndLogger : public Engine::Component {
 public:
  Plovex::Common::PlovexLogger logger{"SceneEndLogger", true};
  void OnDisable() override { logger.LogDebug("disabled"); }
  void OnDestroy() override {
    logger.LogDebug("destroyed");
    // This logger is first created while the scene is being torn down, so it cannot rely on a name
    // remembered earlier.
    Plovex::Common::PlovexLogger("Fresh", true).LogDebug("made while the scene ends");
  }
};
}  // namespace

TEST(Tools, LinesWrittenWhileASceneEndsCarryItsName) {
  World w;
  Engine::CreateObject("Service")->AddComponent<SceneEndLogger>();
  // Capturing starts before the load, because the lines are written during it.
  TestSupport::LogCapture logs;
  // The old scene ends inside this call. Its lines must carry Test, neither the incoming name Next
  // nor an empty one.
  w.engine.LoadScene(R"({"objects": []})", "Next");
  EXPECT_TRUE(logs.Contains("[Test]-[SceneEndLogger] : disabled"));
  EXPECT_TRUE(logs.Contains("[Test]-[SceneEndLogger] : destroyed"));
  EXPECT_TRUE(logs.Contains("[Test]-[Fresh] : made while the scene ends"));
  EXPECT_FALSE(logs.Contains("[]-"));
}

TEST(Tools, AsyncResultCompletesAnAwaitingRoutine) {
  World w;
  Plovex::Helpers::AsyncResult<bool> answer;
  int got = -1;
  // The lambda captures nothing and takes pointers instead: captures live in the lambda object,
  // not in the coroutine's frame, whereas parameters are copied into the frame.
  auto dialog = [](Plovex::Helpers::AsyncResult<bool>* a, int* out) -> Engine::Task<> {
    bool r = co_await a->GetResult();
    *out = r ? 1 : 0;
  };
  w.host->StartRoutine(dialog(&answer, &got));
  // Several frames without an answer show that the routine really waits; got still holds its
  // starting -1.
  w.engine.Frames(5);
  EXPECT_EQ(got, -1);
  answer.Complete(true);
  w.engine.Frames(1);
  EXPECT_EQ(got, 1);
}

TEST(Tools, ReceiversHearTheBusOnlyWhileEnabled) {
  World w;
  auto* global = w.obj->AddComponent<Listener>();
  w.obj->AddComponent<Plovex::Behaviour::Entity>();
  auto* local = w.obj->AddComponent<LocalListener>();
  auto* entity = w.obj->GetComponent<Plovex::Behaviour::Entity>();
  // The same signal goes once to the global bus and once to the entity's own. Counts of 1 and not
  // 2 show that neither bus leaks into the other.
  Plovex::Common::ToolBox::Signals().Send(ToolsPing{});
  entity->Signals().Send(ToolsPing{});
  // After this both sends are repeated and must go unheard.
  w.obj->SetActive(false);
  Plovex::Common::ToolBox::Signals().Send(ToolsPing{});
  entity->Signals().Send(ToolsPing{});
  EXPECT_EQ(global->heard, 1);
  EXPECT_EQ(local->heard, 1);
}

TEST(Tools, CheckInternetAnswersThroughThePingTarget) {
  World w;
  // A real listening socket on the loopback address stands in for the ping target. The port is
  // left at 0, so the system picks a free one and getsockname reads it back. No accept is needed,
  // as the system completes waiting connections itself.
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  Platform::Network::SetPingTarget("127.0.0.1", ntohs(addr.sin_port));
  int result = -1;
  auto check = [](int* out) -> Engine::Task<> { *out = (co_await Tools::CheckInternet()) ? 1 : 0; };
  w.host->StartRoutine(check(&result));
  // The connection takes real time while frames are stepped without waiting, so each turn sleeps a
  // millisecond. The loop ends at the first answer, or after 400 turns with result still -1, which
  // fails the check below.
  for (int i = 0; i < 400 && result < 0; ++i) {
    w.engine.Frames(1);
    usleep(1000);
  }
  close(listener);
  // A machine with no route out answers false without pinging at all.
  EXPECT_EQ(result, Platform::Network::IsInternetReachable() ? 1 : 0);
}

TEST(DateTimeHelper, LocalEpochSecondsAndConversions) {
  Platform::DateTime d = Platform::DateTime::FromCivil(2020, 2, 29, 12, 30, 15);
  // The fields are counted as they stand, with no zone shift: 18,321 days of 86,400 seconds plus
  // 45,015 seconds for 12:30:15 make 1,582,979,415.
  EXPECT_EQ(Corvans::Helpers::DateTimeHelper::TimeSecondsFrom(d), 1582979415);
  // A tick is 100 nanoseconds, so 15,000,000 of them are 1.5 s. Rounding down would give -2 here.
  Platform::DateTime before{Platform::DateTime::UnixEpochTicks - 15'000'000};  // 1.5 s before 1970
  EXPECT_EQ(Corvans::Helpers::DateTimeHelper::TimeSecondsFrom(before), -1) << "truncated toward zero";
  int64_t now = Corvans::Helpers::DateTimeHelper::CurrentTimeSeconds();
  int64_t utc = Platform::DateTime::UtcNow().SecondsSinceUnixEpoch();
  // Time zones reach at most 14 hours from UTC; the extra minute covers the moment between the two
  // clock readings.
  EXPECT_LE(std::llabs(now - utc), 14 * 3600 + 60) << "local time is within a time zone of UTC";
  EXPECT_EQ(d.ToIsoString(), "2020-02-29T12:30:15");
}
