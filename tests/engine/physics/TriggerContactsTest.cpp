/*
 * Runs small JSON scenes for a set number of frames and compares the enter, stay and exit calls
 * that probe components logged with the calls the physics step should make. Logged lines carry the
 * frame number, so the tests pin down both the order of calls and the step they arrive in. Between
 * frames a test moves, disables, destroys or creates objects, then runs on to see the effect.
 * Contact pairs are expected to be reported to the trigger's side first, and each enter to be
 * matched by an exit unless the receiver itself is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/scene/SceneManager.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace PhysicsTests;
using Lines = std::vector<std::string>;

namespace {
// A trigger zone and a visitor, each with a probe; the visitor starts inside unless moved.
std::string ZoneScene(const std::string& visitorPosition, const std::string& visitorExtra = "") {
  // The zone sits at the origin and spans -2 to 2 in x and z. It is root 0 and the visitor root 1,
  // an order other tests rely on when they reach objects by index. The extra text lands inside the
  // visitor's component list, so it has to begin with a comma.
  return R"({"objects": [
    {"name": "Zone", "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [4, 2, 4]},
                                    {"type": "PhysicsTests.TriggerProbe", "Label": "zone"}]},
    {"name": "Visitor", "tag": "Player", "position": )" +
         visitorPosition + R"(, "components": [
        {"type": "CapsuleCollider", "Radius": 0.5, "Height": 2},
        {"type": "PhysicsTests.TriggerProbe", "Label": "visitor"})" +
         visitorExtra + R"(]}]})";
}

// Destroys its object from Update once armed: a destroy after the physics phase.
class SelfDestroyer : public Engine::Component {
 public:
  // Stays false until a test sets it, so the contact can form in earlier frames and the destroy
  // falls in a known one.
  bool armed = false;
  void Update() override {
    if (armed) Engine::Destroy(&Owner());
  }
};

// A bullet that goes back to its pool (deactivates) on the first thing it enters.
class ReturningBullet : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider&) override { Owner().SetActive(false); }
};

// Stops its object's mover as soon as it enters anything: the transform is not touched again.
class HaltOnHit : public Engine::Component {
 public:
  // Needs a Mover on the same object, as the result of the lookup is used directly.
  void OnTriggerEnter(Engine::Collider&) override { Owner().GetComponent<Mover>()->SetEnabled(false); }
};

// Raises an error from inside a contact call, to show what happens to the calls that follow it.
class Throwing : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider&) override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST(TriggerContacts, WalkerThroughZoneGetsEnterStaysAndExitOnBothSides) {
  // At 6 units per second the walker covers 10 units in 100 frames, from x = -5 to 5, which takes
  // it in at one side of the zone and out at the other.
  PhysicsScene s(ZoneScene("[-5, 0, 0]", R"(, {"type": "PhysicsTests.Mover", "Velocity": [6, 0, 0]})"));
  s.Frames(100);
  Lines calls = WithoutStays();
  // Stops the test here if the count is wrong, because the lines below index up to calls[3].
  ASSERT_EQ(calls.size(), 4u);
  // std::stoll reads the leading frame number and stops at the space after it.
  long long enter = std::stoll(calls[0]), exit = std::stoll(calls[2]);
  EXPECT_EQ(calls[0], std::to_string(enter) + " zone.Enter(Visitor)") << "the trigger's side first";
  EXPECT_EQ(calls[1], std::to_string(enter) + " visitor.Enter(Zone)");
  EXPECT_EQ(calls[2], std::to_string(exit) + " zone.Exit(Visitor)");
  EXPECT_EQ(calls[3], std::to_string(exit) + " visitor.Exit(Zone)");
  // 0.1 units per frame from x = -5: the capsule (radius 0.5) touches the zone (half size 2)
  // from x = -2.5 to x = 2.5, for about 51 physics steps (rounding decides the ends).
  EXPECT_NEAR(static_cast<double>(exit - enter), 51, 1);
  // Two enters and two exits, plus two stays for each step strictly between them: with 51 steps
  // from enter to exit that is 4 + 2 * 50 = 104 lines.
  EXPECT_EQ(ContactLog().size(), 4u + 2 * static_cast<size_t>(exit - enter - 1))
      << "a stay per side per step between";
  EXPECT_EQ(LinesOfFrame(enter + 1, true), (Lines{"zone.Stay(Visitor)", "visitor.Stay(Zone)"}));
}

TEST(TriggerContacts, ExitsPairWithEntersWhenEitherSideLeavesTheWorld) {
  using Action = std::function<void(PhysicsScene&)>;
  // The objects are looked up by name at each use, because the table is built before any scene
  // exists and each case gets a new one.
  auto zone = [](PhysicsScene& s) { return s.Find("Zone"); };
  auto visitor = [](PhysicsScene& s) { return s.Find("Visitor"); };
  struct Case {
    const char* name;
    Action leave;
    Action comeBack;  // null when the object is gone for good
    // Depends on who is left to be told. Deactivating or disabling either side still yields both
    // exits; a destroyed object gets none, so only the other side is listed. Destroying just the
    // zone's collider leaves its object and probe alive, hence both again.
    Lines exits;      // in the next frame
  } cases[] = {
      {"visitor deactivated",
       [&](PhysicsScene& s) { visitor(s)->SetActive(false); },
       [](PhysicsScene& s) { s.engine.Rt().ActiveScene().Root(1)->SetActive(true); },
       {"zone.Exit(Visitor)", "visitor.Exit(Zone)"}},
      {"visitor's collider disabled",
       [&](PhysicsScene& s) { visitor(s)->GetComponent<Engine::Collider>()->SetEnabled(false); },
       [&](PhysicsScene& s) { visitor(s)->GetComponent<Engine::Collider>()->SetEnabled(true); },
       {"zone.Exit(Visitor)", "visitor.Exit(Zone)"}},
      {"visitor destroyed",
       [&](PhysicsScene& s) { Engine::Destroy(visitor(s)); },
       nullptr,
       {"zone.Exit(Visitor)"}},
      {"zone deactivated",
       [&](PhysicsScene& s) { zone(s)->SetActive(false); },
       [](PhysicsScene& s) { s.engine.Rt().ActiveScene().Root(0)->SetActive(true); },
       {"zone.Exit(Visitor)", "visitor.Exit(Zone)"}},
      {"zone's collider disabled",
       [&](PhysicsScene& s) { zone(s)->GetComponent<Engine::Collider>()->SetEnabled(false); },
       [&](PhysicsScene& s) { zone(s)->GetComponent<Engine::Collider>()->SetEnabled(true); },
       {"zone.Exit(Visitor)", "visitor.Exit(Zone)"}},
      {"zone destroyed", [&](PhysicsScene& s) { Engine::Destroy(zone(s)); }, nullptr, {"visitor.Exit(Zone)"}},
      {"zone's collider destroyed",
       [&](PhysicsScene& s) { Engine::Destroy(zone(s)->GetComponent<Engine::Collider>()); },
       nullptr,
       {"zone.Exit(Visitor)", "visitor.Exit(Zone)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s(ZoneScene("[1, 0, 0]"));
    s.Frames(3);
    // The visitor starts inside at x = 1, so both enters belong to frame 1 and frames 2 and 3
    // bring only stays.
    ASSERT_EQ(WithoutStays(), (Lines{"1 zone.Enter(Visitor)", "1 visitor.Enter(Zone)"}));
    c.leave(s);
    s.Frames(1);
    // Three frames ran before the change, so the step that notices it is frame 4.
    EXPECT_EQ(LinesOfFrame(4), c.exits);
    s.Frames(3);
    // Frames 5 to 7 must add nothing: the total stays at the two enters plus the exits of this
    // case.
    EXPECT_EQ(WithoutStays().size(), 2 + c.exits.size()) << "nothing further while apart";
    // An empty std::function tests as false, which ends the cases where something was destroyed.
    if (!c.comeBack) continue;
    c.comeBack(s);
    s.Frames(1);
    // One exit step and three quiet ones end at frame 7, so the new enter is due in frame 8.
    EXPECT_EQ(LinesOfFrame(8), (Lines{"zone.Enter(Visitor)", "visitor.Enter(Zone)"}))
        << "back inside: enter again";
  }
}

TEST(TriggerContacts, ObjectDestroyedAfterThePhysicsPhaseLeavesAtTheEndOfThatFrame) {
  // Makes the type known before the scene text names it.
  Engine::TypeOf<SelfDestroyer>();
  PhysicsScene s(ZoneScene("[1, 0, 0]", R"(, {"type": "SelfDestroyer"})"));
  s.Frames(2);
  // Set after frame 2, so the destroy comes from Update in frame 3. The physics phase of that
  // frame has already run by then and still sends both stays.
  s.Find("Visitor")->GetComponent<SelfDestroyer>()->armed = true;
  s.Frames(1);
  EXPECT_EQ(LinesOfFrame(3, true), (Lines{"zone.Stay(Visitor)", "visitor.Stay(Zone)", "zone.Exit(Visitor)"}))
      << "stays in the physics phase, the exit when the object is torn down";
  s.Frames(2);
  // The exit was sent while the object was being torn down in frame 3; the next step must not
  // repeat it or send another stay.
  EXPECT_TRUE(LinesOfFrame(4, true).empty());
}

TEST(TriggerContacts, ObjectsThatAppearInsideGetEnterInTheNextStep) {
  using Action = std::function<void(PhysicsScene&)>;
  struct Case {
    const char* name;
    Action appear;
  } cases[] = {
      {"instantiated inside",
       [](PhysicsScene& s) {
         // The copy appears inside the zone while the original stays at x = 20. The expected lines
         // hold for the copy because it carries the same name and label.
         Engine::Instantiate(*s.Find("Visitor"), Engine::Vector3{0.5f, 0, 0}, Engine::Quaternion::Identity());
       }},
      {"activated inside",
       [](PhysicsScene& s) {
         Engine::SceneObject* v = s.Find("Visitor");
         // Switching off, moving and switching on again all happen between two frames, so the step
         // sees only the final state, inside the zone.
         v->SetActive(false);
         v->GetTransform().SetPosition({0, 0, 1});
         v->SetActive(true);
       }},
      {"teleported in",
       [](PhysicsScene& s) {
         s.Find("Visitor")->GetTransform().SetPosition({1, 0, -1});
       }},
      {"created with a collider inside",
       [](PhysicsScene&) {
         Engine::SceneObject* o = Engine::CreateObject("Visitor");
         o->GetTransform().SetPosition({-1, 0, 0});
         o->AddComponent<Engine::SphereCollider>();
         // The label must be set by hand here to give the same log text as the visitor from the
         // scene.
         o->AddComponent<TriggerProbe>()->Label = "visitor";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At x = 20 the visitor is far outside, so nothing is logged in the first two frames and the
    // enter in frame 3 can only come from the case's action.
    PhysicsScene s(ZoneScene("[20, 0, 0]"));
    s.Frames(2);
    c.appear(s);
    s.Frames(1);
    EXPECT_EQ(LinesOfFrame(3), (Lines{"zone.Enter(Visitor)", "visitor.Enter(Zone)"}));
  }
}

TEST(TriggerContacts, TeleportAcrossAZoneDoesNotTouchIt) {
  PhysicsScene s(ZoneScene("[-10, 0, 0]"));
  s.Frames(2);
  // The jump from x = -10 to 10 passes over the zone, but both ends lie well outside it, and the
  // visitor's collider is not continuous.
  s.Find("Visitor")->GetTransform().SetPosition({10, 0, 0});
  s.Frames(2);
  EXPECT_TRUE(ContactLog().empty()) << "only continuous colliders are tested along their path";
}

// The bullet starts at x = -5 and moves 2 units a step, so it stands at -3, -1 and 1 but never
// within reach of a target at 0 that is 0.05 thick. The discrete case therefore misses, and the
// others depend on the path between steps. When the target also flies, the gap of 14 closes by 4 a
// step and goes from 2 to -2, so the two swap sides without being close at any step.
TEST(TriggerContacts, ContinuousBulletCannotPassAThinTargetInOneStep) {
  Engine::TypeOf<HaltOnHit>();
  // 120 units per second: 2 units a step, 40 times the target's thickness.
  struct Case {
    const char* name;
    bool continuous;
    // At 1.2 the bullet's near side is at z = 1.15, just beyond the target's edge at 1.
    float lateral;        // the bullet's z offset
    bool targetMovesToo;  // the target flies the other way, also continuous
    bool stopsOnHit;      // the bullet halts where it is once it hit
    bool hits;
  } cases[] = {
      {"continuous", true, 0, false, false, true},
      {"discrete", false, 0, false, false, false},
      {"continuous, passing beside", true, 1.2f, false, false, false},
      {"both continuous, crossing", true, 0, true, false, true},
      {"continuous, halted past the target", true, 0, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string flag = c.continuous ? "true" : "false";
    // Has to supply the brace that closes the target's collider; for a moving target it first adds
    // the continuous flag and then appends a mover.
    std::string target =
        c.targetMovesToo
            ? R"(, "Continuous": true}, {"type": "PhysicsTests.Mover", "Velocity": [-120, 0, 0]})"
            : "}";
    PhysicsScene s(R"({"objects": [
      {"name": "Target", "position": [)" +
                   std::string(c.targetMovesToo ? "9" : "0") +
                   R"(, 0, 0], "components": [{"type": "PhysicsTests.TriggerProbe", "Label": "target"},
                                   {"type": "BoxCollider", "Size": [0.05, 2, 2])" +
                   target + R"(]},
      {"name": "Bullet", "position": [-5, 0, )" +
                   std::to_string(c.lateral) + R"(], "components": [
        {"type": "SphereCollider", "Radius": 0.05, "IsTrigger": true, "Continuous": )" +
                   flag + R"(},
        {"type": "PhysicsTests.Mover", "Velocity": [120, 0, 0]},
        {"type": "PhysicsTests.TriggerProbe", "Label": "bullet"}]}]})");
    // Added after loading, so that the other cases run without it. Halting leaves the bullet
    // beyond the target, where a stale path would keep the contact alive.
    if (c.stopsOnHit) s.Find("Bullet")->AddComponent<HaltOnHit>();
    // Twelve steps carry the bullet 24 units, well past the target in the cases where it is not
    // stopped.
    s.Frames(12);
    Lines calls = WithoutStays();
    if (!c.hits) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 4u);
    long long frame = std::stoll(calls[0]);
    // The bullet is the trigger of this pair, so its side is called first.
    EXPECT_EQ(calls[0], std::to_string(frame) + " bullet.Enter(Target)");
    EXPECT_EQ(calls[1], std::to_string(frame) + " target.Enter(Bullet)");
    EXPECT_EQ(LinesOfFrame(frame + 1), (Lines{"bullet.Exit(Target)", "target.Exit(Bullet)"}))
        << "tested again at rest, the contact ends in the next step";
  }
}

TEST(TriggerContacts, CallsSeeWhatEarlierCallsChanged) {
  // The bullet touches two targets in the same step; its first enter sends it back to the
  // pool, so the second target is not hit and its contact is dropped without calls.
  Engine::TypeOf<ReturningBullet>();
  PhysicsScene s(R"({"objects": [
    {"name": "A", "position": [0, 0, -0.3], "components": [{"type": "BoxCollider"},
                                                          {"type": "PhysicsTests.TriggerProbe", "Label": "a"}]},
    {"name": "B", "position": [0, 0, 0.3], "components": [{"type": "BoxCollider"},
                                                         {"type": "PhysicsTests.TriggerProbe", "Label": "b"}]},
    {"name": "Bullet", "position": [-3, 0, 0], "components": [
      {"type": "SphereCollider", "Radius": 0.1, "IsTrigger": true},
      {"type": "ReturningBullet"},
      {"type": "PhysicsTests.TriggerProbe", "Label": "bullet"}]}]})");
  // One frame passes with the bullet away at x = -3, so the contacts with both targets begin
  // together in frame 2.
  s.Frames(1);
  s.Find("Bullet")->GetTransform().SetPosition({0, 0, 0});
  s.Frames(3);
  Lines calls = WithoutStays();
  // Two lines rather than four: the target first entered gets neither enter nor exit, since the
  // bullet is inactive by the time its turn comes. The bullet's own probe still logs, although the
  // component that deactivates the object is listed before it.
  ASSERT_EQ(calls.size(), 2u);
  // Either target may come first; what matters is that just one of them is entered.
  EXPECT_TRUE(calls[0] == "2 bullet.Enter(A)" || calls[0] == "2 bullet.Enter(B)") << calls[0];
  // The last two characters of the enter line are the target's letter and the closing bracket, so
  // "2 bullet.Enter(A)" leads to "3 bullet.Exit(A)".
  EXPECT_EQ(calls[1], "3 bullet.Exit(" + calls[0].substr(calls[0].size() - 2))
      << "the inactive bullet's exit";
}

TEST(TriggerContacts, SceneUnloadSendsExitsOnlyToObjectsThatSurvive) {
  PhysicsScene s(ZoneScene("[1, 0, 0]"));
  s.Frames(2);
  // Keeps the visitor when the scene goes, while the zone is destroyed with it. That leaves one
  // receiver for the exit, and the world must hold no contact afterwards.
  Engine::DontDestroyOnLoad(s.Find("Visitor"));
  Engine::SceneManager::UnloadActiveScene();
  s.Frames(2);
  EXPECT_EQ(LinesOfFrame(3), (Lines{"visitor.Exit(Zone)"}));
  EXPECT_EQ(s.world.LastStep().contacts, 0u);
}

TEST(TriggerContacts, SameInputsGiveTheSameCallsInTheSameOrder) {
  // Forty trigger spheres stand on a grid of 8 by 5, 3 units apart, and forty boxes start among
  // them with speeds that differ by index. No velocity part is zero (x is -1.3, -0.3 or 0.7), so
  // each box keeps moving and contacts keep changing. Nothing random is used.
  auto run = [] {
    std::string objects;
    for (int i = 0; i < 40; ++i) {
      std::string n = std::to_string(i);
      if (!objects.empty()) objects += ",";
      objects += R"({"name": "Z)" + n + R"(", "position": [)" + std::to_string((i % 8) * 3) + ", 0, " +
                 std::to_string((i / 8) * 3) +
                 R"(], "components": [{"type": "SphereCollider", "IsTrigger": true,
                 "Radius": 1.2}, {"type": "PhysicsTests.TriggerProbe", "Label": "z)" +
                 n + R"("}]},)";
      objects += R"({"name": "M)" + n + R"(", "position": [)" + std::to_string(i % 5) + ", 0, " +
                 std::to_string(i % 7) +
                 R"(], "components": [{"type": "BoxCollider", "Size": [0.5, 0.5, 0.5]},
                 {"type": "PhysicsTests.Mover", "Velocity": [)" +
                 std::to_string((i % 3) - 1.3) + ", 0, " + std::to_string(2.1 - (i % 4)) + R"(]}]})";
    }
    PhysicsScene s(R"({"objects": [)" + objects + "]}");
    s.Frames(240);
    // The deduced return type makes this a copy, so the second run cannot alter the first result.
    return ContactLog();
  };
  Lines first = run();
  Lines second = run();
  // Guards against two empty or nearly empty logs comparing equal.
  EXPECT_GT(first.size(), 500u);
  EXPECT_EQ(first, second);
}

TEST(TriggerContacts, EditsOfAuthoredValuesAndAWorldInstalledLate) {
  // The engine is built by hand here instead of through PhysicsScene, so that the world can be
  // created after the scene has loaded.
  RegisterTypes();
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(ZoneScene("[3, 0, 0]"));
  engine.Frames(1);
  // The colliders were enabled before the world existed; it finds them.
  Engine::PhysicsWorld world(engine.Rt());
  engine.Frames(2);
  EXPECT_TRUE(ContactLog().empty()) << "the visitor is outside the zone";
  auto* zone = Engine::FindObject("Zone")->GetComponent<Engine::BoxCollider>();
  // The visitor's near side is at x = 2.5. The old half size of 2 stops short of it and the new
  // one of 4 takes it in.
  zone->Size = {8, 2, 8};
  engine.Frames(8);
  ASSERT_EQ(WithoutStays().size(), 2u) << "a grown zone reaches the visitor within a few steps";
  // Searches for the text without a frame number, because the step in which an edited value takes
  // effect is not fixed.
  EXPECT_NE(WithoutStays()[0].find("zone.Enter(Visitor)"), std::string::npos);
  // Empties the log so that the count below covers the exits alone.
  ContactLog().clear();
  zone->IsTrigger = false;  // two solids have no contact
  engine.Frames(8);
  Lines calls = WithoutStays();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].find("zone.Exit(Visitor)"), std::string::npos);
  EXPECT_NE(calls[1].find("visitor.Exit(Zone)"), std::string::npos);
}

TEST(TriggerContacts, AnErrorInOneCallIsLoggedAndTheOthersStillRun) {
  Engine::TypeOf<Throwing>();
  // Created before the scene so that messages from loading and running are both captured.
  TestSupport::LogCapture logs;
  PhysicsScene s(ZoneScene(
      "[1, 0, 0]", R"(, {"type": "Throwing"}, {"type": "PhysicsTests.TriggerProbe", "Label": "second"})"));
  s.Frames(1);
  // The throwing component stands between the two probes on the visitor. The line from the second
  // probe shows that the error was caught for that one call and did not end the round.
  EXPECT_EQ(LinesOfFrame(1), (Lines{"zone.Enter(Visitor)", "visitor.Enter(Zone)", "second.Enter(Zone)"}));
  EXPECT_TRUE(logs.Contains("Throwing.OnTriggerEnter: boom"));
}

TEST(TriggerContacts, CapsuleWithAnUnknownAxisSaysSoAndStandsUp) {
  TestSupport::LogCapture logs;
  PhysicsScene s(R"({"objects": [{"name": "Pole", "components": [
    {"type": "CapsuleCollider", "Radius": 0.5, "Height": 4, "Direction": 5}]}]})");
  // No frame has run yet, so the message has to come from loading the scene.
  EXPECT_TRUE(logs.Contains("CapsuleCollider on 'Pole': Direction 5 is not 0 (x), 1 (y) or 2 (z); using 1"));
  Engine::Bounds b = s.Find("Pole")->GetComponent<Engine::Collider>()->GetBounds();
  // Half the height of 4 lies along y and the radius along x, as for a capsule standing on axis 1;
  // lying along x, it would have these two values swapped.
  EXPECT_FLOAT_EQ(b.extents.y, 2.0f);
  EXPECT_FLOAT_EQ(b.extents.x, 0.5f);
}
