// The battle's per-frame cost: a frame of the mission scene (level 1 of the campaign) as it
// is, and with 50 walkers following targets along navigation paths and 200 pooled effects
// idle under "[POOL]"; taking an effect from the common pool and returning it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppTypes.h"
#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/NavigationFollowController.h"
#include "battle/pool/CommonPool.h"
#include "core/registry/ToolBox.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/Preferences.h"

namespace {
namespace fs = std::filesystem;
using Engine::Vector3;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The game's assets copied into a temporary folder, with a bigger pool and a walker template.
class Mission {
 public:
  Mission(int walkers, bool bigPool) {
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    root_ = fs::temp_directory_path() / ("corvans-bench-battle-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets");
    fs::copy(std::string(CORVANS_SOURCE_DIR) + "/assets", root_ / "assets", fs::copy_options::recursive);
    if (bigPool) {
      std::string entries;
      const char* kinds[] = {"MONEY_FX", "EXPLOSSION_1", "EXPLOSSION_2", "EXPLOSSION_3", "EXPLOSSION_4"};
      const char* files[] = {"MoneyFX", "Explosion1", "Explosion2", "Explosion3", "Explosion4"};
      for (int i = 0; i < 5; ++i)
        entries += std::string(i ? ", " : "") + R"({"Type": ")" + kinds[i] + R"(", "Template": "templates/effects/)" + files[i] +
                   R"(.json", "Count": 40})";
      Write(root_ / "assets/configs/battle/CommonPool.json", R"({"type": "Corvans.Pool.CommonPool", "PoolTemplates": [)" + entries + "]}");
    }
    Write(root_ / "assets/templates/BenchWalker.json", R"({"object": {"name": "Walker", "components": [
      {"type": "AbsoluteMovementController", "MaxSpeed": 4, "RotationSpeed": 10, "FollowingSoldier": true},
      {"type": "CustomJoystick", "Sensitivity": 0.5},
      {"type": "NavMeshAgent", "StoppingDistance": 0.3},
      {"type": "NavigationFollowController", "Agent": "Walker"},
      {"type": "PhysicsBody"}, {"type": "CapsuleCollider", "Radius": 0.4, "Height": 1.8, "Center": [0, 0.9, 0]},
      {"type": "MeshRenderer", "Mesh": "Capsule", "Size": [0.8, 1.8, 0.8], "Material": "materials/Enemy.json"}]}})");
    Write(root_ / "data/save_DataGameState3.json", R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})");
    Platform::DataFolder::SetPath(root_ / "data");
    Platform::Preferences::Reload();
    Corvans::App::RegisterAppTypes();

    Engine::RuntimeOptions o;
    o.assetsRoot = root_ / "assets";
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    rt_ = std::make_unique<Engine::Runtime>(std::move(o));
    systems_ = std::make_unique<Engine::EngineSystems>(*rt_);
    rt_->LoadNow(*rt_->Builds().ByName("Campaign_01"));
    auto walker = rt_->Assets().LoadTemplate("templates/BenchWalker.json");
    for (int i = 0; i < walkers; ++i) {
      // Walkers on both sides of the road, each chasing a target that hops along the level.
      const Vector3 at{-12.0f + static_cast<float>(i % 10) * 2.5f, 0, 4.0f + static_cast<float>(i / 10) * 6.0f};
      Engine::SceneObject* target = Engine::CreateObject("Target " + std::to_string(i));
      target->GetTransform().SetPosition({-at.x, 0, at.z + 60});
      targets_.push_back(target);
      Engine::SceneObject* w = Engine::Instantiate(*walker, at, Engine::Quaternion::Identity());
      w->GetComponent<Corvans::Movement::NavigationFollowController>()->SetFollowObject(target);
      walkers_.push_back(w->GetComponent<Corvans::Movement::AbsoluteMovementController>());
    }
    for (int i = 0; i < 240; ++i) Frame();  // paths found, culling and camera running
  }
  ~Mission() {
    targets_.clear();
    rt_->Shutdown();
    systems_.reset();
    rt_.reset();
    Platform::DiskWriter::Flush();  // the scene end's save, before its folder goes
    fs::remove_all(root_);
  }
  void Frame() {
    // Every 2 s one target in ten hops to the other end of its run.
    if (++frame_ % 120 == 0)
      for (size_t i = frame_ / 120 % 10; i < targets_.size(); i += 10) {
        Engine::Transform& t = targets_[i]->GetTransform();
        Vector3 p = t.Position();
        t.SetPosition({p.x, 0, p.z > 100 ? p.z - 80 : p.z + 80});
      }
    rt_->Tick();
  }
  int Walking() const {
    int n = 0;
    for (auto* w : walkers_) n += w->MoveState() == Corvans::Movement::MoveState::MOVE;
    return n;
  }

 private:
  fs::path root_;
  std::unique_ptr<Engine::Runtime> rt_;
  std::unique_ptr<Engine::EngineSystems> systems_;
  std::vector<Engine::SceneObject*> targets_;  // scene objects that live as long as the bench
  std::vector<Corvans::Movement::AbsoluteMovementController*> walkers_;
  long long frame_ = 0;
};

void BM_MissionSceneFrame(benchmark::State& state) {
  Mission m(0, false);
  for (auto _ : state) m.Frame();
}
BENCHMARK(BM_MissionSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_MissionSceneFrame50WalkersAnd200Pooled(benchmark::State& state) {
  Mission m(50, true);
  for (auto _ : state) m.Frame();
  state.counters["walking"] = m.Walking();
}
BENCHMARK(BM_MissionSceneFrame50WalkersAnd200Pooled)->Unit(benchmark::kMicrosecond);

// A money pop-up taken (activated: its animator and text wake) and returned. The effects that
// return themselves start a timer when taken; the engine compacts its routine list once per
// frame, so they are measured with a frame between takes (below).
void BM_PoolTakeAndReturn(benchmark::State& state) {
  Mission m(0, true);
  auto* pool = Plovex::Common::ToolBox::Get<Corvans::Pool::CommonPool>();
  for (auto _ : state) {
    Engine::SceneObject* o = pool->Create(Corvans::Pool::EntityType::MONEY_FX, true);
    pool->Return(Corvans::Pool::EntityType::MONEY_FX, *o);
  }
}
BENCHMARK(BM_PoolTakeAndReturn);

// Ten explosions taken and returned per frame, against the frame alone.
void BM_FrameWithTenExplosionsTakenAndReturned(benchmark::State& state) {
  Mission m(0, true);
  auto* pool = Plovex::Common::ToolBox::Get<Corvans::Pool::CommonPool>();
  Engine::SceneObject* taken[10];
  for (auto _ : state) {
    for (auto*& o : taken) o = pool->CreateExplosion(Corvans::Pool::EntityType::EXPLOSSION_1, {0, 0, 10});
    for (auto* o : taken) pool->Return(Corvans::Pool::EntityType::EXPLOSSION_1, *o);
    m.Frame();
  }
}
BENCHMARK(BM_FrameWithTenExplosionsTakenAndReturned)->Unit(benchmark::kMicrosecond);
}  // namespace
