// EnemyBase: set-up, the squad entering and leaving, waves and targeting. Completion, the boss,
// explosions and difficulty are in EnemyBaseCompletion.cpp.
#include "battle/bases/EnemyBase.h"

#include <string>

#include "battle/bases/EntityBuilding.h"
#include "battle/camera/CameraFollowZoneController.h"
#include "battle/camera/RoadColoring.h"
#include "battle/entities/EntityShelter.h"
#include "battle/movement/FollowPathController.h"
#include "battle/pool/CommonPool.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RefCodec.h"
#include "engine/time/Time.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Engine::Vector3;
using Entities::EntitySoldier;
using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

namespace {
// GenerateEnemy draws from this table by its size, for placed defenders and wave enemies alike, so
// a type added here joins both without another change. A type listed twice would be drawn twice as
// often.
constexpr Pool::EntityType kEnemiesTypes[] = {Pool::EntityType::ENEMY_1, Pool::EntityType::ENEMY_2,
                                              Pool::EntityType::ENEMY_3, Pool::EntityType::ENEMY_4,
                                              Pool::EntityType::ENEMY_5, Pool::EntityType::ENEMY_6};

// The scene's registry entry of T, or null without an error line: some scenes lack it.
template <class T>
T* Optional() {
  return ToolBox::Has<T>() ? ToolBox::Get<T>() : nullptr;
}
}  // namespace

EnemyBase::EnemyBase() = default;
EnemyBase::~EnemyBase() = default;

// The strings are the keys under which authored data names these fields, so they must stay as they
// are even if a member is renamed. RespawnPoint is left out because Awake finds it by the child's
// name.
void EnemyBase::Describe(Engine::TypeBuilder<EnemyBase>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("SoldierParent", &EnemyBase::SoldierParent)
      .Field("StaticSoldierParent", &EnemyBase::StaticSoldierParent)
      .Field("ExplosionPointsParent", &EnemyBase::ExplosionPointsParent)
      .Field("BaseStopper", &EnemyBase::BaseStopper)
      .Field("PathWaves", &EnemyBase::PathWaves)
      .Field("RetreatRoad", &EnemyBase::RetreatRoad);
}

// Defined in the source because turning a RoadColoring pointer into an ILevelRoad pointer needs
// the complete type, which the header only declares.
ILevelRoad* EnemyBase::GetRetreatRoad() const { return RetreatRoad.Get(); }

// Returns a dead boss too, as long as his object exists; ask TryGetBoss whether he still fights.
EntitySoldier* EnemyBase::Boss() const { return boss.Get(); }

// The out parameter is written in either case: for a dead boss the result is false while found is
// not null, so callers must go by the result.
bool EnemyBase::TryGetBoss(EntitySoldier*& found) const {
  found = boss.Get();
  return found != nullptr && !found->Death;
}

// Leaves out the boss and the bodies waiting in dying. Expired references count as not alive.
int EnemyBase::AliveEnemies() const {
  int n = 0;
  for (const auto* list : {&enemies, &staticEnemies})
    for (const auto& r : *list)
      if (const EntitySoldier* s = r.Get(); s && !s->Death) ++n;
  return n;
}

// ---- creation --------------------------------------------------------------------------------

void EnemyBase::Awake() {
  pool = ToolBox::Get<Pool::CommonPool>();
  settings = ToolBox::Get<Configs::GameSettings>();
  // Empty entries are skipped, so wave indexes count only the entries that exist: with the second
  // of three entries empty, WavesCount() is 2 and the third entry becomes wave 1.
  for (const auto& wave : PathWaves)
    if (const SceneObject* entry = wave.Get()) wavePaths.push_back(CalcPathPoints(*entry));
  // A base without authored waves is simple: GenerateEnemyWave does nothing there and only the
  // placed defenders and the boss hold it.
  SimpleEnemyBase = wavePaths.empty();
  RespawnPoint = Owner().Find("RespawnPoint");
  if (SceneObject* places = StaticSoldierParent.Get())
    for (size_t i = 0; i < places->ChildCount(); ++i) staticEnemiesPositions.emplace_back(places->Child(i));
  std::vector<Entities::EntityBuilding*> found;
  Owner().GetComponentsInChildren(found);
  for (Entities::EntityBuilding* b : found) buildings.emplace_back(b);
  if (SceneObject* points = ExplosionPointsParent.Get())
    for (size_t i = 0; i < points->ChildCount(); ++i) explosionPoints.emplace_back(points->Child(i));
  // Room for every soldier a squad can have: refreshing targets allocates nothing.
  lastTargets.reserve(32);
  enemies.reserve(16);
  dying.reserve(32);
  ResetState();
}

void EnemyBase::Start() {
  soundController = Optional<SoundController>();
  controlGroup = Optional<ControlGroup>();
}

// Reads positions once, so markers moved later do not change the paths. An entry whose two
// children have 3 and 0 children gives paths of 4 and 1 points; deeper levels are not read. No
// path is empty, which GenerateEnemyWave relies on when it takes front().
std::vector<std::vector<Vector3>> EnemyBase::CalcPathPoints(const SceneObject& pathParent) {
  std::vector<std::vector<Vector3>> paths;
  for (size_t i = 0; i < pathParent.ChildCount(); ++i) {
    const SceneObject& p = *pathParent.Child(i);
    std::vector<Vector3>& path = paths.emplace_back();
    path.push_back(p.GetTransform().Position());
    for (size_t k = 0; k < p.ChildCount(); ++k) path.push_back(p.Child(k)->GetTransform().Position());
  }
  return paths;
}

// ---- initialisation --------------------------------------------------------------------------

void EnemyBase::Init(Data::DataEnemyBase& record, const Configs::ConfigBalance& config, int allReward) {
  logger.SetTag("EnemyBase_" + std::to_string(record.Index));
  balance = &config;
  DataEnemyBase = &record;
  dataHelper = ToolBox::Get<DataHelper>();
  currentWaveIndex = 0;
  // From here on the trigger, the signals and the periodic targeting act on this base; before it
  // they return early, because balance and the record are not set.
  initialized = true;
  allEnemyReward = allReward;
  const int level = dataHelper ? dataHelper->MainLevelIndex() : 0;
  // Has to come before InitStaticEnemies, since GenerateEnemy hands Attack and Health to the pool
  // with each soldier.
  Attack = balance->GetEnemyValAttack(record.Index, level);
  Health = balance->GetEnemyValHealth(record.Index, level);
  for (const auto& r : buildings)
    if (Entities::EntityBuilding* b = r.Get()) b->BaseIndex = record.Index;

  // The order of these steps matters. The placed defenders must exist before they can be counted,
  // the count gives the reward for one enemy, and UpdateStaticEnemies then writes that reward into
  // the defenders created here.
  InitStaticEnemies();
  const int n = CalcEnemiesNumber();
  // Integer division drops the remainder: 100 over 8 enemies gives 12 each, and 4 are not handed
  // out. The boss is not part of the count. A base with no enemies gets 0 instead of a division by
  // zero.
  enemyReward = n > 0 ? allEnemyReward / n : 0;
  logger.LogDebug("total reward: ", allEnemyReward, "; enemy reward: ", enemyReward);
  UpdateStaticEnemies();

  if (SceneObject* parent = Owner().Find("Shelters")) {
    std::vector<Entities::EntityShelter*> found;
    for (size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->GetComponentsInChildren(found);
    for (Entities::EntityShelter* s : found) shelters.emplace_back(s);
    if (ControlGroup* squad = Optional<ControlGroup>()) squad->AddShelters(shelters);
  }

  // A base completed in an earlier visit is put straight into its final look. The defenders were
  // already deactivated and marked dead by UpdateStaticEnemies, which needs the list, so it is
  // cleared only now.
  if (record.Completed) {
    ShowDestroyedBuildings();
    RemoveBarrier();
    staticEnemies.clear();
    HideShelters();
  }
  InitBoss();
}

// Turns each placed marker into a soldier with the marker's position and rotation, then destroys
// the marker. The list of markers is emptied at the end, so a second call creates nobody.
void EnemyBase::InitStaticEnemies() {
  for (const auto& place : staticEnemiesPositions) {
    SceneObject* p = place.Get();
    if (p == nullptr) continue;
    EntitySoldier* s = GenerateEnemy(p->GetTransform().Position());
    if (s == nullptr) continue;
    s->GetTransform().SetRotation(p->GetTransform().Rotation());
    staticEnemies.emplace_back(s);
    Engine::Destroy(p);
  }
  staticEnemiesPositions.clear();
}

// Counts one enemy for each path of each wave plus the defenders already created: waves of 3 and 4
// paths with 2 defenders make 9. Called before InitStaticEnemies it would miss the defenders.
int EnemyBase::CalcEnemiesNumber() {
  int dynamic = 0;
  for (const auto& wave : wavePaths) dynamic += static_cast<int>(wave.size());
  const int statics = static_cast<int>(staticEnemies.size());
  logger.LogDebug("StaticEnemies: ", statics);
  logger.LogDebug("DynamicEnemies: ", dynamic);
  logger.LogDebug("Total: ", statics + dynamic);
  return statics + dynamic;
}

// BaseIndex is what ties a soldier to this base: the death signal is compared with it. Health and
// CurrentHealth are set together, so the soldier is at full strength afterwards.
void EnemyBase::ApplyStrength(EntitySoldier& s) const {
  s.BaseIndex = Index();
  s.Attack = Attack;
  s.Health = s.CurrentHealth = Health;
  s.EnemyReward = enemyReward;
}

// Used at set-up and again whenever the difficulty changes, so it also refills the defenders'
// health. ApplyStrength comes after the soldier's own Init() so that the base's values are the
// last ones written.
void EnemyBase::UpdateStaticEnemies() {
  for (const auto& r : staticEnemies) {
    EntitySoldier* s = r.Get();
    if (s == nullptr) continue;
    s->Init();
    ApplyStrength(*s);
    s->RemoveImmunity();
    if (Completed()) {
      // In a completed base the defenders must neither be seen nor be counted as living.
      s->Owner().SetActive(false);
      s->Death = true;
    }
  }
}

void EnemyBase::UpdateStaticEnemiesActiveState(bool isActive) {
  for (const auto& r : staticEnemies)
    if (EntitySoldier* s = r.Get()) s->Owner().SetActive(isActive);
}

EntitySoldier* EnemyBase::GenerateEnemy(const Vector3& position) {
  if (pool == nullptr) return nullptr;
  // The upper bound is exclusive, as the index needs: six types give 0 to 5.
  const auto type = kEnemiesTypes[Engine::Random::Range(0, static_cast<int>(std::size(kEnemiesTypes)))];
  // May return null, and callers skip that enemy. Reward and base index are not set here;
  // ApplyStrength adds them.
  EntitySoldier* s = pool->CreateSoldier(type, SoldierParent.Get(), position, Attack, Health);
  if (s != nullptr) s->ChooceRandomTarget = true;
  return s;
}

// ---- entering and leaving --------------------------------------------------------------------

void EnemyBase::OnTriggerEnter(Engine::Collider& other) {
  if (other.Owner().CompareTag("Corvans")) CorvansOnBase();
}

void EnemyBase::OnTriggerExit(Engine::Collider& other) {
  // An exit without a registered entry is ignored, so LeaveBase runs only after CorvansOnBase has
  // run.
  if (corvansOnBase && other.Owner().CompareTag("Corvans")) LeaveBase();
}

void EnemyBase::CorvansOnBase() {
  // Repeated trigger events during one stay do nothing, so a wave is not generated twice.
  if (corvansOnBase || !initialized) return;
  // Set on the first entry only. The time logged at completion therefore includes the time spent
  // outside between visits.
  if (enterTime < 0) enterTime = static_cast<float>(Engine::Time::GameTime());
  auto& bus = ToolBox::Signals();
  // A boss left alive on an earlier visit is still here, so the boss fight is announced again.
  if (EntitySoldier* b = nullptr; TryGetBoss(b)) bus.Send(SignalBossFight{});
  // Must be set before the wave and the completion check below: UpdateAttackTargets collects no
  // targets and CheckCompletion stops early while it is false.
  corvansOnBase = true;
  if (ControlGroup* squad = controlGroup.Get()) squad->EnterEnemyBase();
  if (auto* session = Optional<SessionData>()) session->CurrentBaseIndex = Index();
  logger.LogDebug("ENTER Enemy Base ", Index());
  TrackBuildings(true);
  bus.Send(SignalEnterEnemyBase{Completed()});
  if (Completed()) {
    RemoveBarrier();
    bus.Send(SignalEnterUpgradesZone{});
  } else {
    GenerateEnemyWave();
    // Defenders that fell while the squad was away: entering goes on with the check.
    if (enemies.empty()) CheckCompletion();
  }
  UpdateAttackTargets();
}

void EnemyBase::LeaveBase() {
  // Cleared first, so nothing called from here on still treats the squad as inside, and later
  // target updates find no targets.
  corvansOnBase = false;
  if (ControlGroup* squad = controlGroup.Get()) squad->LeaveEnemyBase();
  logger.LogDebug("EXIT Enemy Base ", Index());
  TrackBuildings(false);
  auto& bus = ToolBox::Signals();
  bus.Send(SignalLeaveEnemyBase{Completed()});
  ResetState();
  if (Completed()) bus.Send(SignalLeaveUpgradesZone{});
}

// Adding on entry and removing on exit must stay paired over the same list of buildings. A scene
// without the camera controller skips both.
void EnemyBase::TrackBuildings(bool track) {
  auto* camera = Optional<CameraFollowZoneController>();
  if (camera == nullptr) return;
  for (const auto& r : buildings) {
    Entities::EntityBuilding* b = r.Get();
    if (b == nullptr) continue;
    if (track)
      camera->AddObjectForTracking(b->Owner());
    else
      camera->RemoveObjectForTracking(b->Owner());
  }
}

// Sends living and dead wave enemies back to the pool but keeps the placed defenders and the boss,
// who only lose their targets. currentWaveIndex is untouched, so the next entry generates the same
// wave again.
void EnemyBase::ResetState() {
  for (const auto& r : enemies)
    if (EntitySoldier* s = r.Get()) ReturnToPool(*s);
  enemies.clear();
  for (const auto& r : dying)
    if (EntitySoldier* s = r.Get()) ReturnToPool(*s);
  dying.clear();
  // A wave thrown away is generated anew on entry, not scheduled on top of it.
  waitingNextGeneration = false;
  for (const auto& r : staticEnemies)
    if (EntitySoldier* s = r.Get()) s->ClearAttack();
  if (EntitySoldier* b = boss.Get()) b->ClearAttack();
}

// The soldier will be reused, so his targets and his path are dropped before he goes back;
// otherwise they would come along into his next use.
void EnemyBase::ReturnToPool(EntitySoldier& soldier) {
  soldier.ClearAttack();
  if (auto* path = soldier.Owner().GetComponent<Movement::FollowPathController>()) path->ForgetPath();
  if (pool) pool->Return(soldier.EntityType, soldier.Owner());
}

// ---- waves -----------------------------------------------------------------------------------

void EnemyBase::GenerateEnemyWave() {
  // Once the boss is out no wave may start again. Without that test a new entry would replay the
  // last wave, because currentWaveIndex stays on it.
  if (SimpleEnemyBase || bossSpawned || currentWaveIndex >= WavesCount()) return;
  waitingNextGeneration = false;
  logger.LogDebug("EnemyBase enemies.Count Generate Enemy Wave ", static_cast<int>(enemies.size()));
  // One enemy for each path, started on its first point. A path for which the pool gives no
  // soldier is skipped.
  for (const auto& path : wavePaths[static_cast<size_t>(currentWaveIndex)]) {
    EntitySoldier* s = GenerateEnemy(path.front());
    if (s == nullptr) continue;
    ApplyStrength(*s);
    s->AnimateShieldColor();
    // He stands on the path's first point already and walks on from there.
    if (auto* follow = s->Owner().GetComponent<Movement::FollowPathController>())
      follow->SetPath(path, Engine::Random::Range(0.0f, kMaxStartDelay * 0.999f));
    enemies.emplace_back(s);
  }
  // The list was empty before the loop, so its size is the number really generated. It stays fixed
  // as the total while SendWavesProgress reports how many are left.
  enemiesGenerated = static_cast<int>(enemies.size());
  auto& bus = ToolBox::Signals();
  bus.Send(SignalUIUpdateWavesProgress{WavesCount(), currentWaveIndex, enemiesGenerated, enemiesGenerated});
  bus.Send(SignalGeneratedEnemies{});
  // Gives the new enemies targets at once instead of after up to 30 frames.
  UpdateAttackTargets();
}

void EnemyBase::SendWavesProgress() {
  int left = 0;
  for (const auto& r : enemies)
    if (const EntitySoldier* s = r.Get(); s && !s->Death) ++left;
  ToolBox::Signals().Send(SignalUIUpdateWavesProgress{WavesCount(), currentWaveIndex, enemiesGenerated, left});
}

// ---- targeting -------------------------------------------------------------------------------

void EnemyBase::Update() {
  if (Engine::Time::FrameCount() % kTargetsPeriod == 0 && initialized && !Completed()) UpdateAttackTargets();
}

// Without settings the range is 0, so in practice nobody counts as near. The distance is taken to
// the squad object and not to single soldiers.
bool EnemyBase::SquadNear(const EntitySoldier& s, const Vector3& squadAt) const {
  const float range = settings ? settings->SearchEnemyRange : 0;
  return Vector3::Distance(s.GetTransform().Position(), squadAt) <= range;
}

// Rebuilds the shared target list and hands it to the living enemies near the squad; the others
// have their targets cleared. With the squad outside the list stays empty, so everyone is cleared.
void EnemyBase::UpdateAttackTargets() {
  lastTargets.clear();
  ControlGroup* squad = controlGroup.Get();
  if (corvansOnBase && squad != nullptr) {
    int alive = 0;
    // The living are counted first because the commander's place depends on it: with three alive
    // including him, the other two are targets; when he is the only one alive, he is the target.
    for (const auto& r : squad->Soldiers)
      if (const EntitySoldier* s = r.Get(); s && !s->Death) ++alive;
    for (const auto& r : squad->Soldiers)
      if (EntitySoldier* s = r.Get(); s && !s->Death && !(alive > 1 && s->Commander)) lastTargets.emplace_back(&s->Owner());
  }
  // The origin is only a placeholder: without a squad the target list is empty, and the distance
  // is then not looked at.
  const Vector3 at = squad ? squad->GetTransform().Position() : Vector3();
  auto give = [&](EntitySoldier& s) {
    if (s.Death) return;
    if (!lastTargets.empty() && SquadNear(s, at))
      s.SetAttack(lastTargets);
    else
      s.ClearAttack();
  };
  for (const auto* list : {&enemies, &staticEnemies})
    for (const auto& r : *list)
      if (EntitySoldier* s = r.Get()) give(*s);
  if (EntitySoldier* b = nullptr; TryGetBoss(b)) give(*b);
}

// ---- signals ---------------------------------------------------------------------------------

void EnemyBase::HandleSignal(const SignalDeathEnemy& signal) {
  // The signal reaches every base, so deaths belonging to others are dropped here. Deaths while
  // the squad is outside still pass, and CheckCompletion clears the bodies away.
  if (!initialized || signal.BaseIndex != Index()) return;
  CheckCompletion();
}

void EnemyBase::HandleSignal(const SignalDeathCorvan&) {
  // Takes the fallen soldier off the target list right away, and may put the commander on it.
  if (initialized && !Completed()) UpdateAttackTargets();
}

void EnemyBase::HandleSignal(const SignalUIRevive&) {
  // UpdateEnemiesDifficulty changes strength only in the base the player has reached; the shelters
  // below are repaired in each initialised base that is not completed.
  if (!initialized || Completed() || balance == nullptr) return;
  UpdateEnemiesDifficulty(1, balance->HealthAfterRevive, true);
  for (const auto& r : shelters)
    if (Entities::EntityShelter* s = r.Get()) s->RepairShelter();
}

void EnemyBase::HandleSignal(const SignalDecreaseEnemyDifficulty&) {
  if (initialized && balance != nullptr)
    UpdateEnemiesDifficulty(balance->AttackAfterUpgrade, balance->HealthAfterUpgrade, false);
}

}  // namespace Corvans::Controllers
