#pragma once
// A process-wide event that handlers subscribe to and leave by the id they got. Raising it
// calls every handler subscribed at that moment, in subscription order; a handler may leave
// or subscribe others while it runs.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Plovex::Common {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Subscribe(Handler handler) {
    Id id = ++nextId_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  void Unsubscribe(Id id) {
    for (auto& h : handlers_)
      if (h.id == id) h.id = 0;
  }
  void Raise(Args... args) {
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
      if (handlers_[i].id == 0) continue;
      Handler h = handlers_[i].handler;  // a handler may grow the list
      h(args...);
    }
    std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
  }
  size_t Count() const {
    size_t n = 0;
    for (const auto& h : handlers_)
      if (h.id) ++n;
    return n;
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Id nextId_ = 0;
};

}  // namespace Plovex::Common
