#include "engine/audio/ClipWorker.h"

#include <utility>

#include "engine/audio/AudioClip.h"

namespace Engine {

ClipWorker::ClipWorker() : thread_([this] { Run(); }) {}

ClipWorker::~ClipWorker() {
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    dropped.swap(todo_);
  }
  wake_.notify_all();
  thread_.join();
  // Clips not rendered go back to unprepared (preparing them again starts over); those done
  // keep their samples.
  for (Job& job : dropped)
    job.clip->state_ = AudioClip::State::Unloaded;
  Collect();
}

void ClipWorker::Queue(std::shared_ptr<AudioClip> clip) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    todo_.push_back(Job{std::move(clip), {}, {}, false});
    ++busy_;
  }
  wake_.notify_one();
}

void ClipWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
    if (stop_) return;
    Job job = std::move(todo_.front());
    todo_.pop_front();
    rendering_ = true;
    lock.unlock();
    job.ok = job.clip->ReadAudioData(job.pcm, job.error);
    lock.lock();
    rendering_ = false;
    done_.push_back(std::move(job));
    idle_.notify_all();
  }
}

size_t ClipWorker::Collect() {
  {
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    // Busy with a clip: the finished ones wait a frame rather than the frame for the lock.
    if (!lock.owns_lock() || done_.empty()) return 0;
    collected_.swap(done_);
    busy_ -= collected_.size();
  }
  const size_t n = collected_.size();
  for (Job& job : collected_) {
    if (job.ok)
      job.clip->Install(std::move(job.pcm));
    else
      job.clip->Fail(job.error);
  }
  collected_.clear();
  return n;
}

size_t ClipWorker::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return busy_;
}

void ClipWorker::WaitIdle() const {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return todo_.empty() && !rendering_; });
}

}  // namespace Engine
