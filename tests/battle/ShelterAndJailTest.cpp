#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/entities/EntityHostage.h"
#include "battle/entities/EntityJail.h"
#include "battle/entities/EntityShelter.h"
#include "battle/entities/EntityShelterSign.h"
#include "battle/movement/FollowController.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/battle/SquadWorld.h"

using namespace BattleTests;
using Corvans::Entities::EntityHostage;
using Corvans::Entities::EntityJail;
using Corvans::Entities::EntityShelter;
using Corvans::Entities::EntityShelterSign;
using Corvans::Entities::EntitySoldier;
using Engine::Vector3;

namespace {
// What the shelter-spot signal asks of the squad, counted.
struct FindShelterCount : Plovex::Common::IReceive<Corvans::SignalFindNewShelter> {
  int count = 0;
  FindShelterCount() { Plovex::Common::ToolBox::Signals().Add(*this); }
  ~FindShelterCount() override { Plovex::Common::ToolBox::Signals().Remove(*this); }
  void HandleSignal(const Corvans::SignalFindNewShelter&) override { ++count; }
};

EntityShelterSign& Spot(EntityShelter& shelter, size_t i) {
  return *shelter.ShelterSigns().at(i).Get();
}
}  // namespace

// A spot takes its holder's hits until its health is spent, and the hit that breaks it does
// not reach him; he leaves it and asks for another. The sandbags fall only with their second
// spot (the first broken, the other never taken does not count), and stop carving then.
// Repaired, they stand again, and a spot is filled anew by its next holder; hidden, they go.
TEST(Shelter, SpotsAbsorbHitsUntilTheyBreakAndTheShelterFallsWithTheLast) {
  SquadWorld s(3);
  FindShelterCount asked;
  FixtureBaseArea& base = s.AddBase();
  s.w.Frames(1);
  ASSERT_EQ(base.BaseShelters().size(), 2u);
  EntityShelter& sandbags = *base.BaseShelters()[1].Get();
  ASSERT_EQ(sandbags.ShelterSigns().size(), 2u);
  EXPECT_TRUE(sandbags.Obstacle()->Enabled()) << "the cover stands in the walkers' way";
  s.w.Frames(150);  // the soldiers' start immunity is over
  EntitySoldier& holder = s.Soldier(1);

  holder.SetShelter(&Spot(sandbags, 0));
  EXPECT_TRUE(Spot(sandbags, 0).IsCaptured);
  EXPECT_FLOAT_EQ(Spot(sandbags, 0).Health, 50) << "half his health";
  holder.BulletAttack(30, -1);
  EXPECT_FLOAT_EQ(Spot(sandbags, 0).Health, 20);
  EXPECT_FLOAT_EQ(holder.CurrentHealth, 100);
  holder.BulletAttack(30, -1);
  EXPECT_FLOAT_EQ(holder.CurrentHealth, 100) << "the breaking hit stays with the spot";
  EXPECT_FALSE(holder.HasShelter());
  EXPECT_FALSE(Spot(sandbags, 0).Owner().ActiveSelf());
  EXPECT_TRUE(Spot(sandbags, 0).IsBroken());
  EXPECT_EQ(asked.count, 1);
  EXPECT_FALSE(sandbags.Destroyed()) << "its other spot still stands";
  EXPECT_TRUE(sandbags.Obstacle()->Enabled());

  holder.SetShelter(&Spot(sandbags, 1));
  holder.BulletAttack(60, -1);
  EXPECT_TRUE(sandbags.Destroyed());
  EXPECT_FALSE(sandbags.Obstacle()->Enabled());
  EXPECT_TRUE(sandbags.Owner().GetComponent<Engine::Animator>()->GetBool("isDestroyed"));

  sandbags.RepairShelter();
  s.w.Frames(2);
  EXPECT_FALSE(sandbags.Destroyed());
  EXPECT_TRUE(sandbags.Obstacle()->Enabled());
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(Spot(sandbags, i).Owner().ActiveSelf());
    EXPECT_FALSE(Spot(sandbags, i).IsCaptured);
    EXPECT_EQ(Spot(sandbags, i).Health, 0);
  }
  s.Soldier(2).SetShelter(&Spot(sandbags, 0));
  EXPECT_FLOAT_EQ(Spot(sandbags, 0).Health, 50) << "a repaired spot is filled by its next holder";

  sandbags.Hide();
  for (size_t i = 0; i < 2; ++i)
    EXPECT_FALSE(Spot(sandbags, i).Owner().ActiveSelf());
  EXPECT_FALSE(sandbags.Obstacle()->Enabled());
}

// A spot slides onto its holder once he stands there, keeping its height, and back when he
// leaves; health left over stays for the next holder.
TEST(Shelter, ASpotSlidesOntoItsHolderAndKeepsWhatIsLeftOfIt) {
  SquadWorld s(2);
  FixtureBaseArea& base = s.AddBase();
  s.w.Frames(1);
  EntityShelter& barricade = *base.BaseShelters()[0].Get();
  EntityShelterSign& spot = Spot(barricade, 1);
  const Vector3 home = spot.StartPos;
  EXPECT_EQ(home, spot.GetTransform().Position());
  spot.AnimateCaptureShelter(home + Vector3{0.4f, 3, -0.3f});
  s.w.Frames(40);
  EXPECT_LT(Vector3::Distance(spot.GetTransform().Position(), home + Vector3{0.4f, 0, -0.3f}), 1e-3f);
  EXPECT_TRUE(spot.animator->GetBool("captured"));
  EXPECT_EQ(spot.Owner().Find("Marker")->GetTransform().LocalScale(), Vector3())
      << "a taken spot shows no marker";
  spot.FreeShelter();
  s.w.Frames(40);
  EXPECT_LT(Vector3::Distance(spot.GetTransform().Position(), home), 1e-3f);
  EXPECT_FALSE(spot.animator->GetBool("captured"));

  s.w.Frames(100);
  s.Soldier(1).SetShelter(&spot);
  s.Soldier(1).BulletAttack(20, -1);
  s.Soldier(1).LeaveShelter();
  s.Soldier(0).SetShelter(&spot);
  EXPECT_FLOAT_EQ(spot.Health, 30) << "what the first holder left";
}

// The commander walks into a jail: the door sinks and its three hostages come out one after
// another, the first behind him, each behind the one before; three rescues and one
// freed-hostage signal. The next jail's first hostage queues behind the last he already leads.
TEST(Jail, FreedHostagesQueueBehindTheirRescuer) {
  SquadWorld s(1);
  const Vector3 at1{0, 0, 20}, at2{0, 0, 40};
  EntityJail& first = s.AddJail(at1);
  EntityJail& second = s.AddJail(at2);
  ASSERT_EQ(first.Hostages.size(), 3u);
  EXPECT_TRUE(first.Owner().Find("Tip")->ActiveSelf());
  ASSERT_TRUE(s.WalkTo(SquadWorld::JailDoor(at1)));
  s.w.Frames(10);
  ASSERT_TRUE(first.Opened());
  EntitySoldier& rescuer = s.Soldier(0);
  EXPECT_EQ(first.Rescuer(), &rescuer);
  EXPECT_FALSE(first.Owner().Find("Tip")->ActiveSelf());
  EXPECT_TRUE(s.signals.heard.empty()) << "the door is still going down";
  s.w.Frames(60);
  EXPECT_NEAR(first.Owner().Find("door")->GetTransform().LocalPosition().y, -2, 1e-4f);
  EXPECT_EQ(s.signals.heard, (std::vector<std::string>{"Mission RESCUE_HOSTAGES", "Mission RESCUE_HOSTAGES",
                                                       "Mission RESCUE_HOSTAGES", "FreeHostage"}));
  ASSERT_EQ(rescuer.Followers.size(), 3u);
  s.w.Frames(240);
  Engine::SceneObject* ahead = &rescuer.Owner();
  for (size_t i = 0; i < 3; ++i) {
    EntityHostage& hostage = *first.Hostages[i].Get();
    EXPECT_EQ(rescuer.Followers[i].Get(), &hostage.Owner());
    EXPECT_EQ(hostage.FollowController->FollowObject.Get(), ahead) << "hostage " << i;
    ahead = &hostage.Owner();
  }

  // Walking on (round the jail), the hostages run after him.
  s.signals.Clear();
  ASSERT_TRUE(s.WalkTo(SquadWorld::BesideJail(at1)));
  Engine::Input::InjectAxes({0, 1});
  s.w.Frames(30);
  EXPECT_TRUE(first.Hostages[0]->Owner().GetComponent<Engine::Animator>()->GetBool("isRunning"));
  ASSERT_TRUE(s.WalkTo(SquadWorld::BesideJail(at2)));
  EXPECT_LT(Vector3::Distance(first.Hostages[2]->GetTransform().Position(), s.CommanderAt()), 8.0f)
      << "they kept up";
  ASSERT_TRUE(s.WalkTo(SquadWorld::JailDoor(at2)));
  s.w.Frames(300);
  ASSERT_TRUE(second.Opened());
  EXPECT_EQ(second.Rescuer(), &rescuer);
  EXPECT_EQ(s.signals.Count("FreeHostage"), 1);
  EXPECT_EQ(s.signals.Count("Mission RESCUE_HOSTAGES"), 3);
  ASSERT_EQ(rescuer.Followers.size(), 6u);
  EXPECT_EQ(second.Hostages[0]->FollowController->FollowObject.Get(), &first.Hostages[2]->Owner())
      << "behind the last hostage he already led";
  EXPECT_EQ(second.Hostages[2]->FollowController->FollowObject.Get(), &second.Hostages[1]->Owner());
}
