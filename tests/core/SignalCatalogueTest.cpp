// The signal catalogue: names, namespaces, fields in declaration order with their
// defaults, the message constructors, and sends through the bus that allocate nothing.
#include <gtest/gtest.h>

#include "core/signals/Signals.h"
#include "core/signals/ToolSignals.h"
#include "engine/core/TypeName.h"
#include "tests/support/TestSupport.h"

using Engine::FullTypeName;

// Each expectation compares a full name built from the type itself, with namespaces joined by
// dots, so moving or renaming a type fails here even when its users still compile. A type outside
// any namespace, as in the first check, gives its bare name with no leading dot.
TEST(SignalCatalogue, NamespacesMirrorTheCatalogue) {
  EXPECT_EQ(FullTypeName<SignalStartMoving>(), "SignalStartMoving");
  EXPECT_EQ(FullTypeName<Corvans::SignalLevelLoaded>(), "Corvans.SignalLevelLoaded");
  EXPECT_EQ(FullTypeName<Corvans::UI::SignalUIShowLoadingScreen>(), "Corvans.UI.SignalUIShowLoadingScreen");
  EXPECT_EQ(FullTypeName<Corvans::UI::SignalUIUpdateAbilities>(), "Corvans.UI.SignalUIUpdateAbilities");
  EXPECT_EQ(FullTypeName<Corvans::UI::SignalOnClickButtonRecovery>(),
            "Corvans.UI.SignalOnClickButtonRecovery");
  EXPECT_EQ(FullTypeName<Corvans::UI::SignalUIOnClickMissions>(), "Corvans.UI.SignalUIOnClickMissions");
  EXPECT_EQ(FullTypeName<Corvans::UI::SignalUIHideButtonMissions>(), "Corvans.UI.SignalUIHideButtonMissions");
  EXPECT_EQ(FullTypeName<Corvans::Missions::SignalMissionEvent>(), "Corvans.Missions.SignalMissionEvent");
  EXPECT_EQ(FullTypeName<Corvans::Missions::SignalDiscardMissionEvent>(),
            "Corvans.Missions.SignalDiscardMissionEvent");
  EXPECT_EQ(FullTypeName<Corvans::Missions::SignalMissionUpdate>(), "Corvans.Missions.SignalMissionUpdate");
  EXPECT_EQ(FullTypeName<Corvans::Data::SignalUserSettingsChanged>(),
            "Corvans.Data.SignalUserSettingsChanged");
  EXPECT_EQ(FullTypeName<Corvans::Helpers::SignalRemoteServicesInit>(),
            "Corvans.Helpers.SignalRemoteServicesInit");
  EXPECT_EQ(FullTypeName<Corvans::Helpers::SignalRemoteConfigFetched>(),
            "Corvans.Helpers.SignalRemoteConfigFetched");
  EXPECT_EQ(FullTypeName<Corvans::Components::SignalTriggerEnter>(), "Corvans.Components.SignalTriggerEnter");
  EXPECT_EQ(FullTypeName<Corvans::Components::SignalTriggerStay>(), "Corvans.Components.SignalTriggerStay");
  EXPECT_EQ(FullTypeName<Corvans::Components::SignalTriggerExit>(), "Corvans.Components.SignalTriggerExit");
  EXPECT_EQ(FullTypeName<Corvans::SignalEnemyBaseCompleted>(), "Corvans.SignalEnemyBaseCompleted");
  // Enums go through the same template as structs and follow the same naming rule.
  EXPECT_EQ(FullTypeName<Corvans::Configs::AbilityType>(), "Corvans.Configs.AbilityType");
  EXPECT_EQ(FullTypeName<Corvans::Missions::MissionType>(), "Corvans.Missions.MissionType");
}

// Designated initialisers compile only in declaration order, so these pin the field order.
TEST(SignalCatalogue, FieldsInDeclarationOrderWithZeroDefaults) {
  using namespace Corvans;
  SignalEnemyBaseCompleted done{.BaseIndex = 2, .Reward = 150, .SimpleBase = true};
  EXPECT_EQ(done.Reward, 150);
  // Declared without braces on purpose: the zeros checked below then have to come from the
  // struct's own member initialisers. Without those, reading the fields would give indeterminate
  // values.
  SignalEnemyBaseCompleted none;
  EXPECT_EQ(none.BaseIndex, 0);
  EXPECT_EQ(none.Reward, 0);
  EXPECT_FALSE(none.SimpleBase);
  SignalDeathCorvan death{.SoldierId = 7, .Commander = true};
  EXPECT_TRUE(death.Commander);
  // A negative constant inside braces is a narrowing error for an unsigned field, so this compiles
  // only while WavesCount is signed.
  SignalUIUpdateWavesProgress waves{
      .WavesCount = -1, .CurrentWavesCount = 0, .EnemiesOnWave = 0, .EnemiesLeft = 0};
  EXPECT_EQ(waves.WavesCount, -1);
  SignalShowEnemyBaseStats stats{
      .TotalBuildings = 4, .AliveBuildings = 3, .TotalSoldiers = 10, .AliveSoldiers = 9};
  EXPECT_EQ(stats.AliveSoldiers, 9);
  // This amount is below the 32-bit minimum of -2,147,483,648, so a narrower field would refuse it
  // at compile time.
  SignalAddMoney spend{.Money = -5'000'000'000};
  EXPECT_EQ(spend.Money, -5'000'000'000) << "money is 64-bit";
  SignalAddHardCurrency hard{.HardCurrency = -3};
  EXPECT_EQ(hard.HardCurrency, -3);
  SignalUIChooseLevel choose{.Level = 12, .IsBonus = true};
  EXPECT_TRUE(choose.IsBonus);
  Missions::SignalDiscardMissionEvent discard{.Type = Missions::MissionType::BUY_SOLDIERS, .Value = 4};
  EXPECT_EQ(discard.Value, 4);
  // Empty braces on a temporary show the default enum value, which a sender gets by leaving the
  // field out.
  EXPECT_EQ(Missions::SignalMissionEvent{}.Type, Missions::MissionType::KILL_ENEMIES);
  EXPECT_EQ(SignalUIPunchAbility{}.AbilityType, Configs::AbilityType::ATACK);
  // The value is given without a field name here, so adding another field ahead of AbilityType
  // would break this form.
  EXPECT_EQ(SignalUIPunchAbility{Configs::AbilityType::AID_KIT}.AbilityType, Configs::AbilityType::AID_KIT);
  // Pointer fields start as null, so a receiver can tell that nothing was attached.
  EXPECT_EQ(SignalLevelLoaded{}.Level, nullptr);
  EXPECT_EQ(SignalUIChoiceImprovement{}.Improvement, nullptr);
  // The nested braces pin the order inside Task as well: IsCanceled, IsCompleted, IsFaulted.
  Helpers::SignalRemoteConfigFetched fetched{
      .Task = {.IsCanceled = false, .IsCompleted = true, .IsFaulted = false}};
  EXPECT_TRUE(fetched.Task.IsCompleted);
  EXPECT_FALSE(Helpers::SignalRemoteServicesInit{}.Available);
  EXPECT_TRUE(Components::SignalTriggerEnter{.TriggerTag = "Corvans"}.TriggerTag == "Corvans");
  EXPECT_FALSE(SignalRetreat{}.Status);
  EXPECT_FALSE(SignalEnterEnemyBase{}.BaseCompleted);
  EXPECT_FALSE(SignalUIUpdateProgressBar{}.SimpleBaseCaptured);
}

TEST(SignalCatalogue, ShowMessageHasThreeConstructors) {
  // Text alone leaves ShowTime at -1, which stays distinct from a given time such as 2.5, and
  // leaves both flags off.
  Corvans::SignalUIShowMessage a("Messages.Start");
  EXPECT_EQ(a.ShowTime, -1.0f);
  EXPECT_EQ(a.Message, "Messages.Start");
  EXPECT_FALSE(a.Localized);
  EXPECT_FALSE(a.MissionComplete);
  // With two arguments the time comes before the text, and the message still counts as not
  // localized.
  Corvans::SignalUIShowMessage b(2.5f, "Helicopter.DestroyAll");
  EXPECT_EQ(b.ShowTime, 2.5f);
  EXPECT_FALSE(b.Localized);
  EXPECT_FALSE(b.MissionComplete);
  // The third argument sets Localized. MissionComplete is not reachable through this constructor,
  // so a sender has to set it on the finished object.
  Corvans::SignalUIShowMessage c(3.0f, "Mission complete!", true);
  EXPECT_TRUE(c.Localized);
  EXPECT_FALSE(c.MissionComplete);
  c.MissionComplete = true;  // the missions controller sets the look itself
  EXPECT_TRUE(c.MissionComplete);
}

TEST(SignalCatalogue, EnumsNameEveryValueOfTheFixtures) {
  using Corvans::Configs::AbilityType;
  using Corvans::Missions::MissionType;
  // The null pointer serves as a type tag: it carries the enum type into the call so that the
  // matching table is chosen.
  auto abilities = EnumEntries(static_cast<AbilityType*>(nullptr));
  // This has to be an ASSERT, because entry 20 is read below and a shorter table would be read
  // past its end.
  ASSERT_EQ(abilities.size(), 21u);
  // Entry i must hold the value i, so the values run from 0 to 20 with no gap or repeat. With that
  // settled, the names at both ends anchor the table.
  for (size_t i = 0; i < abilities.size(); ++i)
    EXPECT_EQ(static_cast<size_t>(abilities[i].value), i);
  EXPECT_STREQ(abilities[0].name, "ATACK");
  EXPECT_STREQ(abilities[20].name, "INCREASED_ATTACK_AT_LOW_HEALTH");
  auto missions = EnumEntries(static_cast<MissionType*>(nullptr));
  // The same rule for missions: ten entries with values 0 to 9, which also makes index 8 below
  // valid.
  ASSERT_EQ(missions.size(), 10u);
  for (size_t i = 0; i < missions.size(); ++i)
    EXPECT_EQ(static_cast<size_t>(missions[i].value), i);
  EXPECT_STREQ(missions[8].name, "COMPLETE_ENEMY_BASES_HELICOPTER");
}

namespace {
// One object receives three signal types through three bases, so a single Add on the bus has to
// register it for all of them.
struct Squad : Plovex::Common::IReceive<Corvans::SignalDeathCorvan>,
               Plovex::Common::IReceive<Corvans::Missions::SignalMissionEvent>,
               Plovex::Common::IReceive<Corvans::Components::SignalTriggerEnter> {
  int deaths = 0, commanders = 0, events = 0;
  // Points into the signal that was sent, so it is valid only while the sender's object lives.
  const std::string* lastTag = nullptr;
  void HandleSignal(const Corvans::SignalDeathCorvan& s) override {
    ++deaths;
    // The bool adds 0 or 1, so a commander's death raises both counters.
    commanders += s.Commander;
  }
  void HandleSignal(const Corvans::Missions::SignalMissionEvent& s) override {
    // The comparison adds 1 for a grenade kill and 0 for other mission types.
    events += s.Type == Corvans::Missions::MissionType::KILL_ENEMIES_GRENADE;
  }
  void HandleSignal(const Corvans::Components::SignalTriggerEnter& s) override { lastTag = &s.TriggerTag; }
};
}  // namespace

TEST(SignalCatalogue, SendsReachReceiversByConstReferenceWithoutAllocating) {
  Plovex::Common::ToolSignals bus;
  Squad squad;
  // Registration comes before the counter starts, so whatever it allocates is not charged to the
  // sends.
  bus.Add(squad);
  Corvans::SignalDeathCorvan death{.SoldierId = 3, .Commander = true};
  Corvans::Missions::SignalMissionEvent grenade{.Type = Corvans::Missions::MissionType::KILL_ENEMIES_GRENADE};
  // The tag's heap memory is taken here, outside the counted block. A copy made during the send
  // would need its own and show up in the count.
  Corvans::Components::SignalTriggerEnter enter{.TriggerTag = "a tag long enough to live on the heap"};
  // Lives outside the block because the counter ends with it. The checks follow afterwards, so
  // their own allocations cannot disturb the result.
  uint64_t allocations;
  {
    TestSupport::AllocationCounter counter;
    bus.Send(death);
    bus.Send(grenade);
    bus.Send(enter);
    bus.Send(Corvans::Helpers::SignalRemoteServicesInit{true});  // no receiver: no effect
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(squad.deaths, 1);
  EXPECT_EQ(squad.commanders, 1);
  EXPECT_EQ(squad.events, 1);
  EXPECT_EQ(squad.lastTag, &enter.TriggerTag) << "the receiver saw the sender's own value, not a copy";
}
