#pragma once
// A small firing range for the soldier and weapon tests: the game's start-up assets, pools,
// sound controller and bullet system over a plain field ("Range.json"), soldiers taken from
// the common pool as the squad and the bases take them, and a recorder of the combat signals.
#include <cmath>
#include <string>
#include <vector>

#include "battle/pool/CommonPool.h"
#include "engine/scene/AssetDatabase.h"
#include "battle/pool/LevelUpFX.h"
#include "battle/pool/MoneyFX.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/soldiers/IShelterSpot.h"
#include "battle/weapons/BulletSystem.h"
#include "battle/weapons/EntityBullet.h"
#include "core/registry/ToolBox.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsMenu.h"
#include "core/signals/SignalsMoney.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Instantiate.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"
#include "tests/battle/BattleWorld.h"
#include "tests/battle/FixtureFight.h"

namespace BattleTests {

// The combat signals in the order they were sent, as short labels ("DeathBullet 1000",
// "DeathEnemy 2", "Mission KILL_ENEMIES", "DeathCorvan 1001", "FindNewShelter", "Money 12").
class SignalRecorder : public Plovex::Controllers::SignalReceiver,
                       public Plovex::Common::IReceive<Corvans::SignalDeathBullet>,
                       public Plovex::Common::IReceive<Corvans::SignalDeathEnemy>,
                       public Plovex::Common::IReceive<Corvans::SignalDeathCorvan>,
                       public Plovex::Common::IReceive<Corvans::SignalFindNewShelter>,
                       public Plovex::Common::IReceive<Corvans::SignalEnterHealingZone>,
                       public Plovex::Common::IReceive<Corvans::SignalAddMoney>,
                       public Plovex::Common::IReceive<Corvans::SignalAddHardCurrency>,
                       public Plovex::Common::IReceive<Corvans::Missions::SignalMissionEvent> {
 public:
  std::vector<std::string> heard;
  static void Describe(Engine::TypeBuilder<SignalRecorder>& t) {
    t.Base<Plovex::Controllers::SignalReceiver>();
  }
  void HandleSignal(const Corvans::SignalDeathBullet& s) override {
    heard.push_back("DeathBullet " + std::to_string(s.SoldierId));
  }
  void HandleSignal(const Corvans::SignalDeathEnemy& s) override {
    heard.push_back("DeathEnemy " + std::to_string(s.BaseIndex));
  }
  void HandleSignal(const Corvans::SignalDeathCorvan& s) override {
    heard.push_back("DeathCorvan " + std::to_string(s.SoldierId) + (s.Commander ? " commander" : ""));
  }
  void HandleSignal(const Corvans::SignalFindNewShelter&) override { heard.push_back("FindNewShelter"); }
  void HandleSignal(const Corvans::SignalEnterHealingZone&) override { heard.push_back("EnterHealingZone"); }
  void HandleSignal(const Corvans::SignalAddMoney& s) override {
    heard.push_back("Money " + std::to_string(s.Money));
  }
  void HandleSignal(const Corvans::SignalAddHardCurrency& s) override {
    heard.push_back("Hard " + std::to_string(s.HardCurrency));
  }
  void HandleSignal(const Corvans::Missions::SignalMissionEvent& s) override {
    for (const auto& e : EnumEntries(static_cast<Corvans::Missions::MissionType*>(nullptr)))
      if (e.value == s.Type) heard.push_back(std::string("Mission ") + e.name);
  }
  size_t Count(const std::string& label) const {
    size_t n = 0;
    for (const auto& h : heard)
      n += h == label;
    return n;
  }
};

inline const char* kLevelOneSave =
    R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})";

// A shelter spot as a soldier sees it: health its holder gives it, hits it takes, broken (and
// inactive) when the health runs out, and what was asked of it.
class FixtureShelterSpot : public Engine::Component, public Corvans::Entities::IShelterSpot {
 public:
  float health = 0, maxHealth = 0;
  bool captured = false;
  int slides = 0, frees = 0;
  static void Describe(Engine::TypeBuilder<FixtureShelterSpot>&) {}
  Engine::Component& SpotComponent() override { return *this; }
  float SpotHealth() const override { return health; }
  float SpotMaxHealth() const override { return maxHealth; }
  void SetSpotHealth(float h, float max) override {
    health = h;
    maxHealth = max;
  }
  void SetCaptured(bool c) override { captured = c; }
  void AnimateCaptureShelter(const Engine::Vector3&) override { ++slides; }
  void FreeShelter() override {
    captured = false;
    ++frees;
  }
  void BulletAttack(float attack, int) override {
    health -= attack;
    if (health > 0) return;
    health = 0;
    Owner().SetActive(false);
  }
  bool IsDeath() const override { return health <= 0; }
};

struct SoldierWorld {
  using Soldier = Corvans::Entities::EntitySoldier;
  using Type = Corvans::Pool::EntityType;
  Engine::RecordingAudioBackend* audio = nullptr;
  BattleWorld w;
  SignalRecorder* signals = nullptr;
  Corvans::Controllers::SessionData* session = nullptr;

  using Files = std::vector<std::pair<std::string, std::string>>;
  // `files`: authored files of the assets copy replaced before the scene loads.
  explicit SoldierWorld(const std::string& save = kLevelOneSave, uint64_t seed = 1, const Files& files = {})
      : w(seed, MakeAudio(audio)) {
    Engine::TypeOf<SignalRecorder>();
    Engine::TypeOf<FixtureFight>();
    Engine::TypeOf<FixtureShelterSpot>();
    for (const auto& [path, text] : files)
      w.engine.Assets().Write(path, text);
    w.Save(save);
    w.OpenFixture("Range.json", "Range");
    w.Frames(1);
    signals = w.Find("Field").AddComponent<SignalRecorder>();
    // The level controller registers the scene's session values.
    session = w.Find("Session").GetComponent<Corvans::Controllers::SessionData>();
    Plovex::Common::ToolBox::Add(session);
  }
  static std::unique_ptr<Engine::AudioBackend> MakeAudio(Engine::RecordingAudioBackend*& out) {
    auto backend = std::make_unique<Engine::RecordingAudioBackend>();
    out = backend.get();
    return backend;
  }
  // The clips played so far, by name.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& c : audio->CallsOf(Engine::RecordingAudioBackend::CallType::Play))
      out.push_back(c.clip);
    return out;
  }
  FixtureShelterSpot& Spot(const Engine::Vector3& at) {
    Engine::SceneObject* o = Engine::CreateObject("Spot", &w.Find("Field"));
    o->GetTransform().SetPosition(at);
    return *o->AddComponent<FixtureShelterSpot>();
  }

  Corvans::Pool::CommonPool& Pool() { return *Plovex::Common::ToolBox::Get<Corvans::Pool::CommonPool>(); }
  Corvans::Controllers::BulletSystem& Bullets() {
    return *Plovex::Common::ToolBox::Get<Corvans::Controllers::BulletSystem>();
  }
  Corvans::Controllers::DataHelper& Data() {
    return *Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>();
  }
  Corvans::Configs::GameSettings& Settings() {
    return *Plovex::Common::ToolBox::Get<Corvans::Configs::GameSettings>();
  }
  const Corvans::Configs::ConfigBalance& Balance() {
    return Plovex::Common::ToolBox::Get<Corvans::Configs::ConfigMain>()->Balance();
  }

  // A player soldier as the squad makes one: from the pool, numbered 1000 + slot, with a record
  // in the level state, vulnerable unless `immune`.
  Soldier& Player(const Engine::Vector3& at, int slot = 0, float health = 100, float attack = 10,
                  bool immune = false) {
    Soldier* s = Pool().CreateSoldier(Type::CORVAN, &w.Find("Field"), at, attack, health);
    s->CorvanState = Corvans::Data::DataCorvanState(1000 + slot);
    if (!Data().FindCorvanStateBy(1000 + slot)) Data().LevelState().CorvanStates.emplace_back(1000 + slot);
    if (!immune) s->RemoveImmunity();
    return *s;
  }
  // An enemy as a base makes one, vulnerable unless `immune`.
  Soldier& Enemy(const Engine::Vector3& at, Type type = Type::ENEMY_1, float health = 40, float attack = 6,
                 bool immune = false) {
    Soldier* s = Pool().CreateSoldier(type, &w.Find("Field"), at, attack, health);
    if (!immune) s->RemoveImmunity();
    return *s;
  }
  // A boss as a base makes one: a copy of its template, set up, with its numbers.
  Soldier& Boss(const Engine::Vector3& at, float health = 100, float attack = 12) {
    auto tmpl = w.engine.Rt().Assets().LoadTemplate("templates/soldiers/Boss.json");
    Engine::SceneObject* o = Engine::Instantiate(*tmpl, at, Engine::Quaternion::Identity(), &w.Find("Field"));
    auto* s = o->GetComponent<Soldier>();
    s->Init();
    s->Attack = attack;
    s->Health = s->CurrentHealth = health;
    s->RemoveImmunity();
    return *s;
  }
  // Pooled pop-ups of a kind now showing.
  int Showing(Type type) {
    int n = 0;
    Engine::SceneObject& pool = w.Find("[POOL]");
    for (size_t i = 0; i < pool.ChildCount(); ++i) {
      Engine::SceneObject* o = pool.Child(i);
      if (!o->ActiveSelf()) continue;
      if (auto* fx = o->GetComponent<Corvans::Pool::LevelUpFX>(); fx && fx->Type == type) ++n;
      if (auto* fx = o->GetComponent<Corvans::Pool::MoneyFX>(); fx && fx->Type == type) ++n;
    }
    return n;
  }

  // Gives `s` that one target, as the squad or a base would.
  void Target(Soldier& s, Soldier& enemy) { s.SetAttack({Engine::Ref<Engine::SceneObject>(&enemy.Owner())}); }

  void Frames(int n) { w.Frames(n); }
  void Seconds(float s) { w.Frames(static_cast<int>(std::lround(s * 60))); }
};

}  // namespace BattleTests
