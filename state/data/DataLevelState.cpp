/*
 * Implements the state of one level attempt: describing it for saving, copying, resetting and
 * searching it. DataHelper resets it when a level is left or a different one starts, and reads the
 * base counts and abilities in between. The searches are linear and return pointers into the lists
 * held here.
 */
#include "state/data/DataLevelState.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Data {

void DataEnemyBase::Describe(Engine::TypeBuilder<DataEnemyBase>& t) {
  t.Field("Index", &DataEnemyBase::Index).Field("Completed", &DataEnemyBase::Completed);
}

void DataCorvanState::Describe(Engine::TypeBuilder<DataCorvanState>& t) {
  t.Field("SoldierId", &DataCorvanState::SoldierId).Field("KillCount", &DataCorvanState::KillCount);
}

// LevelIndex and AbilityIndexes are not parameters and keep their defaults, 0 and empty. The lists
// come in by value and are moved, so the caller's own copies stay intact.
DataLevelState::DataLevelState(int levelNumber, int levelAttack, int levelHealth, std::vector<DataEnemyBase> enemyBases,
                               std::vector<int> weaponIndexes, std::vector<DataCorvanState> corvanStates)
    : LevelNumber(levelNumber),
      LevelAttack(levelAttack),
      LevelHealth(levelHealth),
      EnemyBases(std::move(enemyBases)),
      WeaponIndexes(std::move(weaponIndexes)),
      CorvanStates(std::move(corvanStates)) {}

DataLevelState DataLevelState::CopyOf(const DataLevelState& other) {
  DataLevelState s(other.LevelNumber, other.LevelAttack, other.LevelHealth, other.EnemyBases, other.WeaponIndexes,
                   other.CorvanStates);
  // The constructor takes no abilities, so they are copied separately. LevelIndex remains 0: a
  // copy of level 5's state would be reset by DataHelper::StartLevel unless the caller sets the
  // index.
  s.AbilityIndexes = other.AbilityIndexes;
  return s;
}

void DataLevelState::Describe(Engine::TypeBuilder<DataLevelState>& t) {
  t.Field("LevelIndex", &DataLevelState::LevelIndex)
      .Field("LevelNumber", &DataLevelState::LevelNumber)
      .Field("LevelAttack", &DataLevelState::LevelAttack)
      .Field("LevelHealth", &DataLevelState::LevelHealth)
      .Field("EnemyBases", &DataLevelState::EnemyBases)
      .Field("AbilityIndexes", &DataLevelState::AbilityIndexes)
      .Field("WeaponIndexes", &DataLevelState::WeaponIndexes)
      .Field("CorvanStates", &DataLevelState::CorvanStates);
}

bool DataLevelState::EnemyBasesAreCompleted() const {
  // Without this check the loop would call an empty list completed, and the launch repair would
  // then reset a level whose bases were not yet recorded.
  if (EnemyBases.empty()) return false;
  for (const DataEnemyBase& b : EnemyBases)
    if (!b.Completed) return false;
  return true;
}

int DataLevelState::NumberCompletedBasesOnLevel() const {
  int n = 0;
  for (const DataEnemyBase& b : EnemyBases)
    if (b.Completed) ++n;
  return n;
}

// Upgrades go back to 0 along with the lists. LevelIndex becomes 0 as well, which is also the
// tutorial level's index, so StartLevel writes the real one afterwards.
void DataLevelState::ResetLevelState() {
  LevelIndex = LevelNumber = LevelAttack = LevelHealth = 0;
  EnemyBases.clear();
  AbilityIndexes.clear();
  WeaponIndexes.clear();
  CorvanStates.clear();
}

// Returns the first match, or null when the ability was not taken. The pointer is good only until
// AbilityIndexes changes.
Items::AbilityLevel* DataLevelState::FindAbility(Configs::AbilityType type) {
  for (Items::AbilityLevel& a : AbilityIndexes)
    if (a.Type == type) return &a;
  return nullptr;
}

const Items::AbilityLevel* DataLevelState::FindAbility(Configs::AbilityType type) const {
  // Shares the search with the other overload, which modifies nothing, and returns the result as
  // const again.
  return const_cast<DataLevelState*>(this)->FindAbility(type);
}

// The types come out in the order of AbilityIndexes, and the result is empty when none of them is
// a passive attack ability.
std::vector<Configs::AbilityType> DataLevelState::FindAttackAbilities() const {
  std::vector<Configs::AbilityType> out;
  for (const Items::AbilityLevel& a : AbilityIndexes)
    if (a.IsPassiveAttack()) out.push_back(a.Type);
  return out;
}

std::vector<Configs::AbilityType> DataLevelState::FindHealthAbilities() const {
  std::vector<Configs::AbilityType> out;
  for (const Items::AbilityLevel& a : AbilityIndexes)
    if (a.IsPassiveHealth()) out.push_back(a.Type);
  return out;
}

}  // namespace Corvans::Data

namespace Corvans::Data::Items {

void AbilityLevel::Describe(Engine::TypeBuilder<AbilityLevel>& t) {
  t.Field("Type", &AbilityLevel::Type).Field("Level", &AbilityLevel::Level);
}

}  // namespace Corvans::Data::Items
