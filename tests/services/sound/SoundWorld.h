/*
 * Prepares the surroundings of a SoundController test in a fixed order and takes them down again.
 * The constructor clears the registry, redirects stored data, installs the recorders and writes
 * default assets; a test may then replace settings or configurations before Start loads the scene.
 * Calls on the controller end up in the recorders, which Played reads and Clear empties. Registry,
 * data folder, preferences and haptics service are shared by the process, so only one world may be
 * alive at a time.
 */
#pragma once
// A headless engine with an audio system over a recording backend, recorded haptics, a
// temporary data folder for the player's settings, and a scene holding a SoundController
// over small authored sounds: three death sounds, two shot sounds, one clip per event.
#include <memory>
#include <string>
#include <vector>

#include "core/registry/ToolBox.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "services/ServicesTypes.h"
#include "services/sound/SoundController.h"
#include "state/data/DataUserSettings.h"
#include "tests/support/TestSupport.h"

namespace SoundTests {

using CallType = Engine::RecordingAudioBackend::CallType;

struct SoundWorld {
  // Members are destroyed in reverse order: the audio system, which is built on the engine's
  // runtime, goes before the engine, and the data folder goes last.
  TestSupport::TempDir data;
  TestSupport::HeadlessEngine engine;
  // Owned by the audio system. It stays null when a test passes its own backend, and Played and
  // Clear need it set.
  Engine::RecordingAudioBackend* backend = nullptr;
  std::unique_ptr<Engine::AudioSystem> audio;
  // Owned by the haptics service once installed, so it must not be used after another service
  // takes its place.
  Platform::RecordingHaptics* haptics = nullptr;

  explicit SoundWorld(std::unique_ptr<Engine::AudioBackend> customBackend = nullptr) {
    Corvans::RegisterServicesTypes();
    Plovex::Common::ToolBox::Clear();
    Platform::DataFolder::SetPath(data.Path());
    // Must follow SetPath, so that preferences are read from this world's folder and not kept from
    // an earlier test.
    Platform::Preferences::Reload();
    if (!customBackend) {
      auto b = std::make_unique<Engine::RecordingAudioBackend>();
      // The raw pointer is taken before the move, which leaves b empty.
      backend = b.get();
      customBackend = std::move(b);
    }
    audio = std::make_unique<Engine::AudioSystem>(engine.Rt(), std::move(customBackend));
    auto h = std::make_unique<Platform::RecordingHaptics>();
    haptics = h.get();
    Platform::HapticsService::Install(std::move(h));

    Clip("victory", 0.5);
    Clip("retreat", 0.5);
    Clip("airstrike", 0.5);
    Clip("healing", 0.5);
    Clip("gold", 0.5);
    for (const char* n : {"death_0", "death_1", "death_2"})
      Clip(n, 0.3);
    // Shots are the shortest clips, so a few frames are enough to make a shot player idle again.
    Clip("shot_a", 0.1);
    Clip("shot_b", 0.1);
    Sounds(R"("DeathSounds": ["s/death_0.json", "s/death_1.json", "s/death_2.json"],
              "ShootSounds": ["s/shot_a.json", "s/shot_b.json"])");
    engine.Assets().Write("configs/Taptic.json",
                          R"({"type": "Corvans.Configs.ConfigTaptic", "Collision": "Success",
      "CollectMoney": "Hard", "Ui": "Light", "UiDialog": "Medium", "Alarm": "Warning", "FoundCorvan": "Error"})");
  }
  ~SoundWorld() {
    // The scene goes first, while audio and haptics still exist for its components; the frame
    // completes the destruction before the haptics service is removed.
    Engine::SceneManager::UnloadActiveScene();
    engine.Frames(1);
    Platform::HapticsService::Install(nullptr);
  }

  // A one-tone recipe named after the sound.
  void Clip(const std::string& name, double seconds) {
    engine.Assets().Write("s/" + name + ".json",
                          R"({"type": "Engine.SoundRecipe", "Frequency": 8000, "Layers": [{"Duration": )" +
                              std::to_string(seconds) + "}]}");
  }
  // The sounds configuration with the event clips and `lists`.
  void Sounds(const std::string& lists) {
    // The text is pasted after a comma, so it needs at least one member and no comma at its end. A
    // second call replaces the file and has to come before Start.
    engine.Assets().Write("configs/Sounds.json", R"({"type": "Corvans.Configs.ConfigSounds",
      "Victory": "s/victory.json", "RadioRetreat": "s/retreat.json", "AirStrike": "s/airstrike.json",
      "Healing": "s/healing.json", "Gold": "s/gold.json", )" +
                                                     lists + "}");
  }
  void Settings(bool sound, bool vibration) {
    // Loading first keeps the other stored settings. No signal is sent, so a controller that is
    // already running is not told of the change.
    Corvans::Data::DataUserSettings s = Corvans::Data::DataUserSettings::Load();
    s.EnabledSound = sound;
    s.EnabledVibration = vibration;
    s.Save();
  }
  // The scene with a SoundController; `fields` are more of its authored fields.
  Corvans::Controllers::SoundController& Start(const std::string& fields = "") {
    // The extra fields follow an existing one and must begin with a comma, as in `, "Volume":
    // 0.8`.
    engine.LoadScene(
        R"({"objects": [{"name": "Sound", "components": [{"type": "Corvans.Controllers.SoundController",
      "ConfigSounds": "configs/Sounds.json", "ConfigTaptic": "configs/Taptic.json")" +
        fields + "}]}]}");
    // Needs the controller to have registered itself while the scene loaded.
    return *Controller();
  }
  Corvans::Controllers::SoundController* Controller() {
    return Plovex::Common::ToolBox::Has<Corvans::Controllers::SoundController>()
               ? Plovex::Common::ToolBox::Get<Corvans::Controllers::SoundController>()
               : nullptr;
  }
  void Frames(int n) { engine.Frames(n); }
  Engine::SceneObject* Find(const std::string& path) { return engine.Rt().ActiveScene().Find(path); }

  // Names of the clips started since the last Clear, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& c : backend->CallsOf(CallType::Play))
      names.push_back(c.clip);
    return names;
  }
  void Clear() {
    backend->Clear();
    haptics->Clear();
  }
};

}  // namespace SoundTests
