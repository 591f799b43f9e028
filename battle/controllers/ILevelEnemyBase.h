#pragma once
// What the level controller asks of an enemy base component under the level's "Enemies": it
// initialises the bases from their saved records, decides whose placed enemies are alive and
// reads each base's respawn point and road.
namespace Engine {
class SceneObject;
}

namespace Corvans::Configs {
class ConfigBalance;
}

namespace Corvans::Data {
struct DataEnemyBase;
}

namespace Corvans::Controllers {

class ILevelRoad;

class ILevelEnemyBase {
 public:
  virtual ~ILevelEnemyBase() = default;
  // `record` is the base's entry in the level state's list, which keeps its size for the rest
  // of the scene: a base may keep the reference and mark it completed.
  virtual void Init(Data::DataEnemyBase& record, const Configs::ConfigBalance& balance, int allEnemyReward) = 0;
  // Wakes or puts to sleep the enemies placed in the base.
  virtual void UpdateStaticEnemiesActiveState(bool isActive) = 0;
  // The base's "RespawnPoint", where the squad restarts once the base is taken; may be null.
  virtual Engine::SceneObject* GetRespawnPoint() const = 0;
  // The road leading to the base; may be null.
  virtual ILevelRoad* GetRetreatRoad() const = 0;
  // A base without waves (the level's progress bar draws it apart), and one with a boss.
  virtual bool IsSimpleBase() const = 0;
  virtual bool HasBoss() const = 0;
};

}  // namespace Corvans::Controllers
