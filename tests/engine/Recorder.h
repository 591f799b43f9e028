/*
 * Supplies the components, nested record and asset that engine tests load from JSON. A static
 * Describe in each type ties the field names used in the data to its members. The recorders append
 * to the list behind Events in call order, so a test can compare the whole sequence after stepping
 * the engine.
 */
#pragma once
// Test components that record their lifecycle calls into one shared list.
#include <string>
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefCodec.h"

namespace EngineTests {

// The static inside an inline function is one list for the whole test program, so entries carry
// over between tests until RegisterTestTypes clears them.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class Recorder : public Engine::Component {
 public:
  std::string Label;
  // Set to false to keep the per-frame entries out of the list while the other lifecycle calls are
  // still recorded.
  bool RecordUpdates = true;

  static void Describe(Engine::TypeBuilder<Recorder>& t) {
    t.Field("Label", &Recorder::Label).Field("RecordUpdates", &Recorder::RecordUpdates);
  }
  void Awake() override { Events().push_back(Label + ".Awake"); }
  void OnEnable() override { Events().push_back(Label + ".OnEnable"); }
  void Start() override { Events().push_back(Label + ".Start"); }
  void Update() override {
    if (RecordUpdates) Events().push_back(Label + ".Update");
  }
  void LateUpdate() override {
    if (RecordUpdates) Events().push_back(Label + ".LateUpdate");
  }
  void OnDisable() override { Events().push_back(Label + ".OnDisable"); }
  void OnDestroy() override { Events().push_back(Label + ".OnDestroy"); }
};

// Runs before every ordinary component, as the scene start-up does.
class EarlyRecorder : public Recorder {
 public:
  static void Describe(Engine::TypeBuilder<EarlyRecorder>& t) { t.Base<Recorder>().ExecutionOrder(-100); }
};

// A component with a reference to another object, for copy and load tests.
class Linker : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> Target;
  Engine::Ref<Recorder> TargetRecorder;
  std::vector<int> Numbers;
  float Speed = 1.5f;

  static void Describe(Engine::TypeBuilder<Linker>& t) {
    t.Field("Target", &Linker::Target)
        .Field("TargetRecorder", &Linker::TargetRecorder)
        .Field("Numbers", &Linker::Numbers)
        .Field("Speed", &Linker::Speed);
  }
};

struct Inner {
  // Starts at 1 so that a field missing from the data can be told from one read as zero.
  int A = 1;
  std::vector<std::string> Names;
  static void Describe(Engine::TypeBuilder<Inner>& t) { t.Field("A", &Inner::A).Field("Names", &Inner::Names); }
};

class TestConfig : public Engine::Asset {
 public:
  Inner Record;
  std::vector<Inner> Records;
  Engine::AssetRef<TestConfig> Other;
  int64_t Big = 0;
  Engine::Color Tint;

  static void Describe(Engine::TypeBuilder<TestConfig>& t) {
    t.Field("Record", &TestConfig::Record)
        .Field("Records", &TestConfig::Records)
        .Field("Other", &TestConfig::Other)
        .Field("Big", &TestConfig::Big)
        .Field("Tint", &TestConfig::Tint);
  }
};

// Call this before loading data that names these types, and before recording, since it also
// empties the event list.
inline void RegisterTestTypes() {
  Engine::TypeOf<TestConfig>();
  Engine::TypeOf<Recorder>();
  Engine::TypeOf<EarlyRecorder>();
  Engine::TypeOf<Linker>();
  Events().clear();
}

}  // namespace EngineTests
