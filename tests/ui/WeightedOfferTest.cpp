// The improvements' offer drawn by WeightChancesAbilitiesAlgorithm over small configurations
// built here, with the engine's seeded random source: its distribution against the weights,
// and the rules that hold for every draw (priorities, availability, caps, the weapon step).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/items/ItemBase.h"
#include "ui/improvements/WeightChancesAbilitiesAlgorithm.h"

namespace {

using Corvans::Configs::AbilityType;
using Corvans::Data::Items::ItemAbility;
using Corvans::Data::Items::ItemWeapon;
using Corvans::UI::ViewImprovement;

// A configuration and game state filled in by each test, then drawn from by seed. Abilities,
// weapons, owned levels and opened levels must be set up before Draw, which reads them as they
// stand.
struct Offers {
  std::shared_ptr<Corvans::Configs::ConfigBonusItems> bonus =
      std::make_shared<Corvans::Configs::ConfigBonusItems>();
  Corvans::Configs::ConfigMain main;
  Corvans::Controllers::DataHelper data;

  Offers() {
    // Main gets the same object that Ability and Weapon add to, so items added after construction
    // still reach the algorithm.
    main.BonusItems = bonus;
    data.SetGameState(std::make_unique<Corvans::Data::DataGameState3>());
    // The default state is three levels in the list with two completed, so items with an
    // availableFrom of 5, 7 or 9 stay out of the offers.
    Opened(3, 2);
  }
  ItemAbility& Ability(AbilityType type, bool active, float weight, int levels, int availableFrom = 0) {
    auto a = std::make_shared<ItemAbility>();
    a->Name = Corvans::Configs::AbilityTypeName(type);
    a->AbilityType = type;
    a->IsActive = active;
    // Active abilities share priority 1 with weapons added by default; passive ones take 2.
    a->Priority = active ? 1 : 2;
    a->ChanceWeight = weight;
    // The number of impact values sets the number of levels. Levels count from 0, so with three
    // values the last level is 2.
    a->ImpactValue.assign(static_cast<size_t>(levels), 0.1f);
    a->AvailableFromLevel = availableFrom;
    bonus->Abilities.emplace_back(a);
    return *a;
  }
  ItemWeapon& Weapon(const std::string& name, int availableFrom = 0, int priority = 1) {
    auto w = std::make_shared<ItemWeapon>();
    w->Name = name;
    w->AvailableFromLevel = availableFrom;
    w->Priority = priority;
    bonus->Weapons.emplace_back(w);
    return *w;
  }
  // Level 0 already means owned at the first level: an ability owned at 0 is next offered at 1.
  void Own(AbilityType type, int level) { data.LevelState().AbilityIndexes.emplace_back(type).Level = level; }
  // `opened` entries in the level list, the first `completed` of them completed.
  void Opened(int opened, int completed) {
    // Assigning replaces the whole list, so Opened(2, 1) after the constructor's Opened(3, 2)
    // leaves two entries, one completed. `completed` must not exceed `opened`, since the loop
    // indexes the new list.
    data.Levels().assign(static_cast<size_t>(opened), {});
    for (int i = 0; i < completed; ++i)
      data.Levels()[static_cast<size_t>(i)].Completed = true;
  }
  // Reseeds and builds a new algorithm object each time, so an offer depends on the seed and the
  // current state and not on earlier draws. The entries point at their items by plain pointer; use
  // them while this Offers lives.
  std::vector<ViewImprovement> Draw(uint64_t seed) {
    Engine::Random::InitState(seed);
    return Corvans::UI::WeightChancesAbilitiesAlgorithm(data, main).GenerateItems();
  }
  // "NAME@level" per entry, in offer order.
  std::vector<std::string> Describe(uint64_t seed) {
    std::vector<std::string> out;
    for (const ViewImprovement& v : Draw(seed))
      out.push_back(v.Item->Name + "@" + std::to_string(v.Level));
    return out;
  }
};

// Null for anything that is not an ability; the tests below read null as a weapon.
const ItemAbility* AbilityOf(const ViewImprovement& v) {
  return dynamic_cast<const ItemAbility*>(v.Item);
}

// Probability that item i is among the first `draws` picks, drawing without replacement in
// proportion to the weights: every ordered sequence of picks, enumerated.
double InclusionProbability(const std::vector<double>& w, size_t i, int draws) {
  // Returns the chance that item i comes up within the `left` picks remaining, given what is
  // taken. With weights {1, 1, 2}, i = 0 and two draws: 1/4 at once, 1/4 x 1/3 after item 1, 2/4 x
  // 1/2 after item 2, together 7/12.
  std::function<double(std::vector<bool>&, int)> walk = [&](std::vector<bool>& taken, int left) -> double {
    if (left == 0) return 0;
    // Item i is never marked as taken, so with positive weights this sum cannot reach zero.
    double sum = 0;
    for (size_t k = 0; k < w.size(); ++k)
      if (!taken[k]) sum += w[k];
    double p = 0;
    for (size_t k = 0; k < w.size(); ++k) {
      if (taken[k]) continue;
      double pick = w[k] / sum;
      if (k == i) {
        p += pick;
        continue;
      }
      // The vector is shared by the whole recursion, so the mark is undone before the next sibling
      // is tried.
      taken[k] = true;
      p += pick * walk(taken, left - 1);
      taken[k] = false;
    }
    return p;
  };
  std::vector<bool> taken(w.size(), false);
  return walk(taken, draws);
}

}  // namespace

// Over many seeds each passive ability shows up as often as drawing two (chance 0.2) or three
// (0.8) of them by weight predicts; an owned one draws with its weight reduced to the power of
// its next level, and the number of passives per offer splits 0.2 / 0.8.
TEST(WeightedOffer, PassivesAppearAsTheirWeightsPredict) {
  Offers o;
  o.Ability(AbilityType::ATACK, false, 1.0f, 5);
  o.Ability(AbilityType::HEALTH, false, 2.0f, 5);
  o.Ability(AbilityType::WEAPON_SPEED, false, 3.0f, 5);
  o.Ability(AbilityType::MOVEMENT_SPEED, false, 4.0f, 5);
  o.Ability(AbilityType::CRIT_HIT_CHANCE, false, 4.0f, 5);
  o.Own(AbilityType::CRIT_HIT_CHANCE, 1);  // draws at level 2 with 4 x 0.8^2
  // With a single weapon, an offer of two passives is filled up to the three entries asserted
  // below.
  o.Weapon("Rifle");
  // In the same order as `types`, since one index is used for both. The last weight is 2.56,
  // making the total 12.56.
  const std::vector<double> weights{1, 2, 3, 4, 4 * 0.8 * 0.8};
  const std::vector<AbilityType> types{AbilityType::ATACK, AbilityType::HEALTH, AbilityType::WEAPON_SPEED,
                                       AbilityType::MOVEMENT_SPEED, AbilityType::CRIT_HIT_CHANCE};
  constexpr int kRuns = 5000;
  // The widest case is a share of one half: sqrt(0.25 / 5000) is about 0.007.
  constexpr double kTolerance = 0.03;  // more than four standard deviations at this many runs
  std::map<AbilityType, int> seen;
  int twoPassives = 0;
  // The seeds are fixed, so a rerun counts the same offers instead of failing now and then by
  // chance.
  for (int seed = 0; seed < kRuns; ++seed) {
    std::vector<ViewImprovement> offer = o.Draw(static_cast<uint64_t>(seed));
    ASSERT_EQ(offer.size(), 3u);
    int passives = 0;
    for (const ViewImprovement& v : offer) {
      if (const ItemAbility* a = AbilityOf(v)) {
        ++seen[a->AbilityType];
        ++passives;
        // The owned ability stands at level 1 and is offered at 2; the others are not owned and
        // start at 0.
        EXPECT_EQ(v.Level, a->AbilityType == AbilityType::CRIT_HIT_CHANCE ? 2 : 0);
      }
    }
    if (passives == 2) ++twoPassives;
  }
  EXPECT_NEAR(twoPassives / static_cast<double>(kRuns), 0.2, kTolerance);
  for (size_t i = 0; i < types.size(); ++i) {
    // Weighs the two offer sizes by their chances: an ability can get in among three picks in 0.8
    // of the offers and among two in the rest.
    double expected = 0.8 * InclusionProbability(weights, i, 3) + 0.2 * InclusionProbability(weights, i, 2);
    EXPECT_NEAR(seen[types[i]] / static_cast<double>(kRuns), expected, kTolerance)
        << Corvans::Configs::AbilityTypeName(types[i]);
  }
}

// The rules every offer keeps, checked over many seeds per configuration.
TEST(WeightedOffer, PrioritiesAvailabilityAndCaps) {
  // `setup` runs once on a new Offers; `check` then runs on each offer drawn from it.
  struct Case {
    const char* name;
    std::function<void(Offers&)> setup;
    std::function<void(const std::vector<ViewImprovement>&)> check;
  };
  // Lists the types in offer order, so comparing with a one-element vector checks both that there
  // is exactly one active ability and which it is.
  auto actives = [](const std::vector<ViewImprovement>& offer) {
    std::vector<AbilityType> out;
    for (const auto& v : offer)
      if (const ItemAbility* a = AbilityOf(v); a != nullptr && a->IsActive) out.push_back(a->AbilityType);
    return out;
  };
  // Counts the weapons when `weapons` is true and the abilities when it is false.
  auto count = [](const std::vector<ViewImprovement>& offer, bool weapons) {
    return static_cast<size_t>(std::count_if(offer.begin(), offer.end(), [&](const ViewImprovement& v) {
      return (AbilityOf(v) == nullptr) == weapons;
    }));
  };
  // Equal weights and three levels each. Four of them leave enough passives for a full offer even
  // when one is at its last level.
  auto passives = [](Offers& o) {
    o.Ability(AbilityType::ATACK, false, 1, 3);
    o.Ability(AbilityType::HEALTH, false, 1, 3);
    o.Ability(AbilityType::MOVEMENT_SPEED, false, 1, 3);
    o.Ability(AbilityType::FAST_LEARNING, false, 1, 3);
  };
  const Case cases[] = {
      {"one active at most, never an owned or unavailable one",
       [&](Offers& o) {
         o.Ability(AbilityType::GRENADE, true, 1, 1);
         o.Ability(AbilityType::AIR_STRIKE, true, 1, 1, 5);  // two levels completed: not yet
         o.Ability(AbilityType::AID_KIT, true, 1, 1);
         o.Own(AbilityType::GRENADE, 0);
         passives(o);
         o.Weapon("Rifle");
       },
       [&](const std::vector<ViewImprovement>& offer) {
         EXPECT_EQ(actives(offer), std::vector<AbilityType>{AbilityType::AID_KIT});
         // Everything that is not a weapon: the aid kit plus two passives.
         EXPECT_EQ(offer.size() - count(offer, true), 3u) << "with an active ability, two passive ones";
       }},
      {"no passive twice, none past its last level, an owned one at its next level",
       [&](Offers& o) {
         passives(o);
         o.Own(AbilityType::ATACK, 2);  // at its last level of three
         o.Own(AbilityType::HEALTH, 0);
         o.Weapon("Rifle");
       },
       [&](const std::vector<ViewImprovement>& offer) {
         std::set<AbilityType> types;
         for (const auto& v : offer) {
           const ItemAbility* a = AbilityOf(v);
           if (a == nullptr) continue;
           EXPECT_TRUE(types.insert(a->AbilityType).second);
           EXPECT_NE(a->AbilityType, AbilityType::ATACK);
           EXPECT_EQ(v.Level, a->AbilityType == AbilityType::HEALTH ? 1 : 0);
         }
       }},
      {"two levels opened: the one weapon is cut from an offer of three abilities",
       [&](Offers& o) {
         // Overrides the three opened levels set by the constructor.
         o.Opened(2, 1);
         passives(o);
         o.Weapon("Rifle");
         o.Weapon("Shotgun");
       },
       [&](const std::vector<ViewImprovement>& offer) {
         ASSERT_EQ(offer.size(), 3u);
         EXPECT_LE(count(offer, true), 1u);
       }},
      {"one weapon available and nothing else: that weapon twice",
       [&](Offers& o) {
         o.Weapon("Rifle");
         // Needs more completed levels than the state has, which leaves the rifle as the only
         // choice for both entries.
         o.Weapon("Sniper", 9);
       },
       [&](const std::vector<ViewImprovement>& offer) {
         ASSERT_EQ(offer.size(), 2u);
         EXPECT_EQ(offer[0].Item->Name, "Rifle");
         EXPECT_EQ(offer[1].Item->Name, "Rifle");
         EXPECT_EQ(offer[0].Index, 0);
         EXPECT_EQ(offer[1].Index, 1);
       }},
      {"nothing available: an empty offer",
       [&](Offers& o) {
         o.Ability(AbilityType::GRENADE, true, 1, 1, 7);
         o.Weapon("Sniper", 9);
       },
       [&](const std::vector<ViewImprovement>& offer) { EXPECT_TRUE(offer.empty()); }},
      {"every passive at its last level: the offer ends with what the other steps drew",
       [&](Offers& o) {
         o.Ability(AbilityType::AID_KIT, true, 1, 1);
         o.Ability(AbilityType::ATACK, false, 1, 1);
         // With one level in all, owning it at 0 is already the last level, so no passive is left
         // to draw.
         o.Own(AbilityType::ATACK, 0);
         o.Weapon("Rifle");
         o.Weapon("Shotgun");
       },
       [&](const std::vector<ViewImprovement>& offer) {
         EXPECT_EQ(actives(offer), std::vector<AbilityType>{AbilityType::AID_KIT});
         EXPECT_EQ(count(offer, true), 2u);
       }},
      {"a weapon of priority 1 is not an active ability",
       [&](Offers& o) {
         passives(o);
         o.Weapon("Rifle", 0, 1);
       },
       [&](const std::vector<ViewImprovement>& offer) {
         EXPECT_TRUE(actives(offer).empty());
         EXPECT_EQ(offer.size(), 3u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state per case keeps the items and owned levels of one case out of the next.
    Offers o;
    c.setup(o);
    for (uint64_t seed = 0; seed < 300; ++seed) {
      std::vector<ViewImprovement> offer = o.Draw(seed);
      // Index must equal the position in the offer, whatever the case.
      for (size_t i = 0; i < offer.size(); ++i)
        ASSERT_EQ(offer[i].Index, static_cast<int>(i));
      c.check(offer);
      // An ASSERT inside `check` leaves only that lambda, and an EXPECT does not stop at all, so
      // the failure is looked up here; otherwise one broken rule could be reported for hundreds of
      // seeds.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// A seed and the same state give the same offer; other seeds give other offers.
TEST(WeightedOffer, TheSameSeedDrawsTheSameOffer) {
  Offers o;
  o.Ability(AbilityType::GRENADE, true, 1, 1);
  o.Ability(AbilityType::AID_KIT, true, 1, 1);
  for (AbilityType t : {AbilityType::ATACK, AbilityType::HEALTH, AbilityType::MOVEMENT_SPEED,
                        AbilityType::FAST_LEARNING, AbilityType::CRIT_HIT_CHANCE})
    o.Ability(t, false, 1, 3);
  o.Weapon("Rifle");
  o.Weapon("Shotgun");
  // Holds whole offers in order, so the same items in another order or at another level count as a
  // different offer.
  std::set<std::vector<std::string>> different;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    EXPECT_EQ(o.Describe(seed), o.Describe(seed));
    different.insert(o.Describe(seed));
  }
  // Some of the twenty seeds may well coincide, so only more than half of them must differ.
  EXPECT_GT(different.size(), 10u);
}
