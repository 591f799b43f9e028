/*
 * Exercises the signal bus: the order of delivery, changes to the list during a send, errors, the
 * printed receiver list, allocations and receivers bound to scene objects. The probes append each
 * call to one shared list, which the tests compare with the expected sequence, so a test that
 * reads it clears it first. Some tests use a bus of their own and others the shared one from
 * ToolBox, where receivers living on the stack must be removed before they go out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/behaviour/Entity.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/ToolSignals.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/TestSupport.h"

using Plovex::Common::IReceive;
using Plovex::Common::ToolSignals;

namespace {
struct SignalA {
  int Value = 0;
};
struct SignalB {};

std::vector<std::string> calls;

// A receiver of both signals that can run an extra action while handling A.
struct Probe : IReceive<SignalA>, IReceive<SignalB> {
  std::string name;
  // Optional hook that lets a test change the bus, send again or throw from inside a delivery.
  std::function<void()> onA;
  explicit Probe(std::string n) : name(std::move(n)) {}
  void HandleSignal(const SignalA& s) override {
    // Recorded before the hook runs, so the calls of a nested send appear after this one, and a
    // throwing receiver is still listed.
    calls.push_back(name + ".A" + std::to_string(s.Value));
    if (onA) onA();
  }
  void HandleSignal(const SignalB&) override { calls.push_back(name + ".B"); }
};

using V = std::vector<std::string>;
}  // namespace

TEST(SignalBus, DeliversInSubscriptionOrderOncePerSubscription) {
  calls.clear();
  ToolSignals bus;
  Probe p1("p1"), p2("p2"), never("never");
  bus.Send(SignalA{1});  // no list yet: nothing
  // Subscribes the probe to both signals, while the explicit form below adds it to the list of
  // SignalA only. That list becomes p1, p2, p1 and the one of SignalB p1, p2.
  bus.Add(p1);
  bus.Add(p2);
  bus.Add<SignalA>(p1);  // no duplicate check
  bus.Remove(never);     // never subscribed: nothing
  bus.Send(SignalA{2});
  bus.Send(SignalB{});
  EXPECT_EQ(calls, (V{"p1.A2", "p2.A2", "p1.A2", "p1.B", "p2.B"}));
  // Removed twice because it was subscribed to SignalA twice.
  bus.Remove(p1);
  bus.Remove(p1);
  bus.Remove(p2);
  calls.clear();
  bus.Send(SignalA{3});  // an emptied list stays and delivers nothing
  EXPECT_TRUE(calls.empty());
}

TEST(SignalBus, ChangesDuringASendFollowTheRules) {
  // Each case makes one change from inside p1's call. p1 comes first, so p2 and p3 are still
  // waiting at that moment. The expected list covers the send with the change and a second one
  // that shows what it left behind.
  struct Case {
    const char* what;
    std::function<void(ToolSignals&, Probe&, Probe&, Probe&, Probe&)> duringP1;
    V expected;
  } cases[] = {
      {"a receiver subscribed during the send waits for the next one",
       [](ToolSignals& b, Probe&, Probe&, Probe&, Probe& extra) { b.Add(extra); },
       {"p1.A1", "p2.A1", "p3.A1", "p1.A2", "p2.A2", "p3.A2", "extra.A2"}},
      {"a nested send is delivered completely before the outer one goes on",
       [](ToolSignals& b, Probe&, Probe&, Probe&, Probe&) { b.Send(SignalB{}); },
       {"p1.A1", "p1.B", "p2.B", "p3.B", "p2.A1", "p3.A1", "p1.A2", "p2.A2", "p3.A2"}},
      {"a receiver that leaves during its own call: the rest still run once",
       [](ToolSignals& b, Probe& p1, Probe&, Probe&, Probe&) { b.Remove(p1); },
       {"p1.A1", "p2.A1", "p3.A1", "p2.A2", "p3.A2"}},
      {"a later receiver removed during the send is skipped",
       [](ToolSignals& b, Probe&, Probe& p2, Probe&, Probe&) { b.Remove(p2); },
       {"p1.A1", "p3.A1", "p1.A2", "p3.A2"}},
      {"leave and rejoin moves the receiver to the end, after this send",
       [](ToolSignals& b, Probe& p1, Probe&, Probe&, Probe&) {
         // The old place is given up and the new one is not reached by the running send, so p1 is
         // called once for A1 and comes last for A2.
         b.Remove(p1);
         b.Add(p1);
       },
       {"p1.A1", "p2.A1", "p3.A1", "p2.A2", "p3.A2", "p1.A2", "p1.A1"}},
  };
  for (const Case& c : cases) {
    calls.clear();
    ToolSignals bus;
    Probe p1("p1"), p2("p2"), p3("p3"), extra("extra");
    // Limits the change to the first send. Without it the second send would repeat it, and the
    // leave and rejoin case would move p1 again.
    bool once = true;
    p1.onA = [&] {
      if (!once) return;
      once = false;
      c.duringP1(bus, p1, p2, p3, extra);
    };
    bus.Add(p1);
    bus.Add(p2);
    bus.Add(p3);
    bus.Send(SignalA{1});
    bus.Send(SignalA{2});
    // True when the text starts with these words. This case sends once more, with p2 and p3 gone,
    // and the single p1.A1 at the end shows that p1 is in the list once, not twice.
    if (std::string(c.what).rfind("leave and rejoin", 0) == 0) {
      p1.onA = nullptr;
      bus.Remove(p2);
      bus.Remove(p3);
      bus.Send(SignalA{1});
    }
    EXPECT_EQ(calls, c.expected) << c.what;
  }
}

TEST(SignalBus, AnErrorInAReceiverStopsTheSendAndReachesTheSender) {
  calls.clear();
  ToolSignals bus;
  Probe p1("p1"), p2("p2");
  // p1 is first in the list, so its error keeps the signal from p2 and comes out of Send.
  p1.onA = [] { throw std::runtime_error("receiver failed"); };
  bus.Add(p1);
  bus.Add(p2);
  EXPECT_THROW(bus.Send(SignalA{1}), std::runtime_error);
  EXPECT_EQ(calls, (V{"p1.A1"}));
  p1.onA = nullptr;
  // Reaches both receivers, so the broken send left nothing behind that blocks the next.
  bus.Send(SignalA{2});
  EXPECT_EQ(calls, (V{"p1.A1", "p1.A2", "p2.A2"})) << "the bus is intact after the error";
}

TEST(SignalBus, PrintReceiversListsRunTimeTypesBetweenStartAndEnd) {
  TestSupport::LogCapture logs;
  ToolSignals bus;
  Probe p1("p1");
  bus.PrintReceivers<SignalA>();
  EXPECT_TRUE(logs.Contains("[ToolSignals] : print receivers START"));
  EXPECT_FALSE(logs.Contains("print receivers END")) << "no list yet";
  bus.Add(p1);
  logs.Clear();
  bus.PrintReceivers<SignalA>();
  // The start line, one line for the only receiver and the end line.
  ASSERT_EQ(logs.Lines().size(), 3u);
  EXPECT_NE(logs.Lines()[1].text.find("(anonymous namespace).Probe"), std::string::npos) << logs.Lines()[1].text;
  EXPECT_NE(logs.Lines()[2].text.find("print receivers END"), std::string::npos);
}

TEST(SignalBus, SendAndRegistryLookupAllocateNothing) {
  // The shared bus outlives this test, while the receivers are local, hence the removal at the
  // end.
  Plovex::Common::ToolSignals& bus = Plovex::Common::ToolBox::Signals();
  struct Quiet : IReceive<SignalA> {
    int n = 0;
    void HandleSignal(const SignalA& s) override { n += s.Value; }
  } quiet[10];
  for (auto& q : quiet) bus.Add(q);
  struct Service {
    int x = 1;
  };
  Plovex::Common::ToolBox::Add(std::make_shared<Service>());
  bus.Send(SignalA{1});  // warm up
  // Counting starts after the first send, so whatever subscribing, adding the service and that
  // send allocate is left out.
  TestSupport::AllocationCounter counter;
  int sum = 0;
  for (int i = 0; i < 100; ++i) {
    bus.Send(SignalA{1});
    sum += Plovex::Common::ToolBox::Get<Service>()->x;
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(sum, 100);
  // 100 counted sends and the one before them, each adding 1.
  EXPECT_EQ(quiet[9].n, 101);
  for (auto& q : quiet) bus.Remove(q);
}

namespace {
struct Ping {};
// A name not heard before is inserted with 0, so a receiver that was never called can be checked
// in the same way. The counts live outside the receivers because those are freed before the last
// checks.
int& Heard(const std::string& who) {
  static std::map<std::string, int> heard;
  return heard[who];
}

// Counts pings by object name; records whether it was subscribed when its own hook ran.
struct Hearing : Plovex::Controllers::SignalReceiver, IReceive<Ping> {
  size_t subscribedInOnEnabled = 0, subscribedInOnDisabled = 0;
  // Asks the bus how many receivers of Ping it has at this moment, which shows on which side of
  // the subscription the hook runs.
  void OnEnabled() override {
    subscribedInOnEnabled = Plovex::Common::ToolBox::Signals().ReceiverCount(Id());
  }
  void OnDisabled() override {
    subscribedInOnDisabled = Plovex::Common::ToolBox::Signals().ReceiverCount(Id());
  }
  void HandleSignal(const Ping&) override { ++Heard(Owner().Name()); }
  static int Id() { return Plovex::Common::SignalTypeId<Ping>(); }
};
struct LocalHearing : Plovex::Behaviour::Behaviour, IReceive<Ping> {
  void HandleSignal(const Ping&) override { ++Heard(Owner().Name() + " local"); }
};
}  // namespace

TEST(SignalBus, ReceiversDestroyedOrSwitchedOffMidSceneAreNeverCalledAgain) {
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": []})");
  ToolSignals& bus = Plovex::Common::ToolBox::Signals();
  // Each object gets one Hearing, subscribed by the time AddComponent returns.
  auto make = [](const char* name) { return Engine::CreateObject(name)->AddComponent<Hearing>(); };
  Hearing* destroyed = make("destroyed");
  Hearing* switchedOff = make("switched off");
  Hearing* kept = make("kept");
  EXPECT_EQ(kept->subscribedInOnEnabled, 3u) << "OnEnabled runs after the base subscribed";
  Engine::SceneObject* entityObject = Engine::CreateObject("entity");
  auto* entity = entityObject->AddComponent<Plovex::Behaviour::Entity>();
  auto* local = entityObject->AddComponent<LocalHearing>();

  Engine::Destroy(&destroyed->Owner());
  // Destroys only the component; its object and the entity on it stay, so the entity's bus can
  // still be used.
  Engine::Destroy(local);
  switchedOff->IsReceiver = false;  // while enabled: its disable must still leave the bus
  switchedOff->Owner().SetActive(false);
  // Two are left, kept and this one: the object marked for destruction is already gone from the
  // bus, and this one has not left yet.
  EXPECT_EQ(switchedOff->subscribedInOnDisabled, 2u) << "OnDisabled runs before the base leaves";
  bus.Send(Ping{});
  entity->Signals().Send(Ping{});
  EXPECT_EQ(Heard("destroyed"), 0) << "marked for destruction: not called, though not yet freed";
  EXPECT_EQ(Heard("entity local"), 0);

  Engine::Destroy(&switchedOff->Owner());
  engine.Frames(1);  // both freed; a dangling entry would be a use after free below
  bus.Send(Ping{});
  entity->Signals().Send(Ping{});
  EXPECT_EQ(Heard("destroyed"), 0);
  EXPECT_EQ(Heard("switched off"), 0);
  EXPECT_EQ(Heard("entity local"), 0);
  // Once for each of the two sends on the shared bus.
  EXPECT_EQ(Heard("kept"), 2);
  EXPECT_EQ(bus.ReceiverCount(Hearing::Id()), 1u);
}
