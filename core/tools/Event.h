#pragma once
// A process-wide event that handlers subscribe to and leave by the id they got. Raising it
// calls every handler subscribed at that moment, in subscription order. While it runs, a
// handler may subscribe others (they are called from the next raise on), unsubscribe any
// handler (one not yet reached is skipped) and raise the same event again (the inner raise
// runs completely first). Handlers are called where they are stored, never copied: entries
// stay in place while any raise runs, and left ones are swept when the outermost raise ends.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Plovex::Common {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Subscribe(Handler handler) {
    Id id = ++nextId_;
    handlers_.push_back({id, std::move(handler)});  // a deque keeps running handlers in place
    return id;
  }
  void Unsubscribe(Id id) {
    for (auto& h : handlers_) {
      if (h.id != id) continue;
      h.id = 0;
      if (raising_ == 0) Sweep();
      return;
    }
  }
  void Raise(Args... args) {
    ++raising_;
    struct Guard {
      Event& e;
      ~Guard() {
        if (--e.raising_ == 0) e.Sweep();
      }
    } guard{*this};
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i)
      if (handlers_[i].id != 0) handlers_[i].handler(args...);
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
  void Sweep() {
    std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
  }

  std::deque<Entry> handlers_;
  Id nextId_ = 0;
  int raising_ = 0;
};

}  // namespace Plovex::Common
