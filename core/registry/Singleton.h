#pragma once
// One instance of T for the whole process, created on first use under the class's lock.
#include <atomic>
#include <mutex>

namespace Plovex::Common {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    // Lock-free once created; creation itself happens under Lock.
    if (T* p = instance.load(std::memory_order_acquire)) return *p;
    std::lock_guard<std::mutex> guard(Lock);
    if (T* p = instance.load(std::memory_order_relaxed)) return *p;
    T* created = new T();  // lives until the process ends
    instance.store(created, std::memory_order_release);
    return *created;
  }

 protected:
  Singleton() = default;

 private:
  static inline std::atomic<T*> instance{nullptr};
  static inline std::mutex Lock;
};

}  // namespace Plovex::Common
