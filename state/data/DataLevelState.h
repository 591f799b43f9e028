/*
 * Plain value types with public fields, saved as part of the game-state record through their
 * Describe functions. DataLevelState holds the other three in its lists and offers the searches
 * and counts over them; DataHelper decides when it is reset.
 */
#pragma once
// The level in progress: upgrades, the level's bases, abilities and weapons taken, the squad.
#include <vector>

#include "core/types/AbilityType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Data {

struct DataEnemyBase {
  int Index = 0;
  bool Completed = false;
  static void Describe(Engine::TypeBuilder<DataEnemyBase>& t);
};

// SoldierId is the key DataHelper::FindCorvanStateBy searches for; a state built from an id starts
// with no kills.
struct DataCorvanState {
  int SoldierId = 0;
  int KillCount = 0;
  DataCorvanState() = default;
  explicit DataCorvanState(int soldierId) : SoldierId(soldierId) {}
  static void Describe(Engine::TypeBuilder<DataCorvanState>& t);
};

}  // namespace Corvans::Data

namespace Corvans::Data::Items {

// An ability built from its type starts at level 0. Attack and weapon speed count as passive
// attack and health as passive health; other types answer false to both questions.
struct AbilityLevel {
  Configs::AbilityType Type = Configs::AbilityType::ATACK;
  int Level = 0;
  AbilityLevel() = default;
  explicit AbilityLevel(Configs::AbilityType type) : Type(type) {}
  static void Describe(Engine::TypeBuilder<AbilityLevel>& t);
  bool IsPassiveAttack() const {
    return Type == Configs::AbilityType::ATACK || Type == Configs::AbilityType::WEAPON_SPEED;
  }
  bool IsPassiveHealth() const { return Type == Configs::AbilityType::HEALTH; }
};

}  // namespace Corvans::Data::Items

namespace Corvans::Data {

struct DataLevelState {
  // The level this state belongs to. When it differs from the current level,
  // DataHelper::StartLevel clears the state.
  int LevelIndex = 0;
  // Counts squad upgrades from 0, and DataHelper::Number() adds one: 0 gives 1, 4 gives 5.
  int LevelNumber = 0;
  int LevelAttack = 0;
  int LevelHealth = 0;
  std::vector<DataEnemyBase> EnemyBases;
  std::vector<Items::AbilityLevel> AbilityIndexes;
  std::vector<int> WeaponIndexes;
  std::vector<DataCorvanState> CorvanStates;

  DataLevelState() = default;
  DataLevelState(int levelNumber, int levelAttack, int levelHealth, std::vector<DataEnemyBase> enemyBases,
                 std::vector<int> weaponIndexes, std::vector<DataCorvanState> corvanStates);
  // Copies the upgrade levels and the four lists; LevelIndex is not copied.
  static DataLevelState CopyOf(const DataLevelState& other);
  static void Describe(Engine::TypeBuilder<DataLevelState>& t);

  // False for an empty base list.
  bool EnemyBasesAreCompleted() const;
  int NumberCompletedBasesOnLevel() const;
  void ResetLevelState();
  bool HasAbility(Configs::AbilityType type) const { return FindAbility(type) != nullptr; }
  Items::AbilityLevel* FindAbility(Configs::AbilityType type);
  const Items::AbilityLevel* FindAbility(Configs::AbilityType type) const;
  std::vector<Configs::AbilityType> FindAttackAbilities() const;
  std::vector<Configs::AbilityType> FindHealthAbilities() const;
};

}  // namespace Corvans::Data
