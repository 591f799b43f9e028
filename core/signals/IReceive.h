#pragma once
// Receivers of the signal bus. A class handles a signal type T by deriving from IReceive<T>
// and overriding HandleSignal; it is subscribed as a whole object, once per T it handles,
// in the order its IReceive bases are declared.
#include <vector>

namespace Plovex::Common {

int NextSignalTypeId();

// A small integer per signal type, used as the bus's key.
template <class T>
int SignalTypeId() {
  static const int id = NextSignalTypeId();
  return id;
}

// The marker every receiver has (once, as a virtual base). It records which IReceive
// interfaces the object implements, so the bus can subscribe the object to all of them.
class IRecieve {
 public:
  struct Interface {
    int signalType;
    void* receiver;  // the IReceive<T> subobject
  };

  virtual ~IRecieve() = default;
  const std::vector<Interface>& ReceiverInterfaces() const { return interfaces_; }
  void* InterfaceFor(int signalType) const {
    for (const Interface& i : interfaces_)
      if (i.signalType == signalType) return i.receiver;
    return nullptr;
  }

 protected:
  IRecieve() = default;
  // A copy is a different receiver and declares its own interfaces.
  IRecieve(const IRecieve&) {}
  IRecieve& operator=(const IRecieve&) { return *this; }

 private:
  template <class>
  friend class IReceive;
  std::vector<Interface> interfaces_;
};

template <class T>
class IReceive : public virtual IRecieve {
 public:
  // Signals are value records; receivers get the sender's value and copy it if they keep it.
  virtual void HandleSignal(const T& signal) = 0;

 protected:
  IReceive() { interfaces_.push_back({SignalTypeId<T>(), static_cast<IReceive<T>*>(this)}); }
  IReceive(const IReceive&) : IReceive() {}
  IReceive& operator=(const IReceive&) { return *this; }
  ~IReceive() override = default;
};

}  // namespace Plovex::Common
