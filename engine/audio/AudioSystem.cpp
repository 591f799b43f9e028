/*
 * Ties the sources, the backend and the synthesis worker to one runtime. Each Render step hands
 * finished samples to their clips, moves the backend's clock, and then syncs the sources, so a
 * play waiting for a clip can start in the frame that collects it. Sources are held as raw
 * pointers and must remove themselves before they die; AudioSource does so in OnDisable.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipWorker.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
AudioSystem* current = nullptr;
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : runtime_(runtime), backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
  CORVANS_ASSERT(current == nullptr, "only one audio system may be installed at a time");
  sources_.reserve(64);
  if (backend_->Audible()) worker_ = std::make_unique<ClipWorker>();
  // The volume may have been set before this system existed, and a new backend has not heard it.
  backend_->SetMasterVolume(AudioListener::MasterVolume());
  runtime_.AddSystem(FramePhase::Render, this);
  current = this;
}

AudioSystem::~AudioSystem() {
  // The runtime may already be gone when the owner drops it last.
  if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
  // The voice ids belong to the backend that dies with this object, so sources must not carry them
  // over to a later one.
  for (AudioSource* s : sources_)
    s->ForgetVoices();
  worker_.reset();  // while clips can still be told
  current = nullptr;
}

size_t AudioSystem::PrepareFolder(const std::string& folder) {
  if (!worker_) return 0;
  std::vector<std::filesystem::path> files;
  // With an error code, a folder that cannot be opened yields no entries instead of throwing.
  std::error_code ec;
  const std::filesystem::path root = runtime_.Assets().Root();
  for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the same order every run
  size_t queued = 0;
  for (const std::filesystem::path& file : files) {
    const std::string path = std::filesystem::relative(file, root).generic_string();
    try {
      auto clip = std::dynamic_pointer_cast<AudioClip>(runtime_.Assets().Load(path));
      if (!clip) continue;  // another kind of asset kept with the sounds
      const bool wasPending = clip->IsPending();
      AudioClip::Prepare(clip);
      // Adds 1 only for a clip that this call made pending; one that was already waiting, or is
      // not pending afterwards, adds 0.
      queued += clip->IsPending() && !wasPending;
    } catch (const DataError& e) {
      Log::Error(std::string("audio: cannot prepare ") + path + ": " + e.what());
    }
  }
  return queued;
}

AudioSystem* AudioSystem::Current() {
  return current;
}

void AudioSystem::AddSource(AudioSource* source) {
  // A source listed twice would be synced twice per frame, so adding it again does nothing.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source) {
  std::erase(sources_, source);
}

void AudioSystem::OnFrame(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  if (worker_) worker_->Collect();
  // The clock moves before the sources sync, so voices that end in this step are dropped in the
  // same frame.
  backend_->Advance(Time::state().unscaledDeltaTime);
  for (AudioSource* s : sources_)
    s->SyncVoices(*backend_);
}

}  // namespace Engine
