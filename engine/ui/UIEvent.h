#pragma once
// A list of handlers an interface component calls (a button's click, a toggle's change):
// the authored ones (PersistentCall, resolved at load) first, then the ones code added, in
// the order added. Handlers may add or remove handlers of the event they run in: removed
// ones are kept alive until the call returns, and changes take effect from the next call.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/PersistentCall.h"

namespace Engine::UI {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (depth_ > 0)
      pending_.push_back(std::move(listener));
    else
      listeners_.push_back(std::move(listener));
  }
  // Removes every handler, the authored ones included: code that rebinds a button replaces
  // what it did before.
  void RemoveAllListeners() {
    ++generation_;
    persistent_.clear();
    pending_.clear();
    if (depth_ > 0 && !listeners_.empty()) retired_.push_back(std::move(listeners_));
    listeners_.clear();
  }
  void Invoke(Args... args) {
    ++depth_;
    const uint32_t generation = generation_;
    for (size_t i = 0; i < persistent_.size() && generation == generation_; ++i)
      persistent_[i].Invoke();
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n && generation == generation_; ++i)
      listeners_[i](args...);
    if (--depth_ == 0) {
      retired_.clear();
      for (Listener& l : pending_)
        listeners_.push_back(std::move(l));
      pending_.clear();
    }
  }
  size_t ListenerCount() const { return persistent_.size() + listeners_.size() + pending_.size(); }

  std::vector<PersistentCall>& PersistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }

 private:
  std::vector<PersistentCall> persistent_;
  std::vector<Listener> listeners_;
  std::vector<Listener> pending_;               // added during a call
  std::vector<std::vector<Listener>> retired_;  // removed during a call, freed after it
  int depth_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace Engine::UI
