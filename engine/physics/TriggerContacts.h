#pragma once
// The trigger contacts of the physics world and the calls they cause. A contact joins two
// colliders (by the world's proxy ids) and remembers which side has had its enter call, so an
// exit goes only where an enter went. Calls are queued while the world steps and delivered
// afterwards, each one checked against what the calls before it changed: a contact that ended,
// or a collider destroyed meanwhile, gets no further enter or stay.
//
// Calls go to every live component of the receiving object (not marked for destruction),
// whether enabled or not; an error thrown by one is logged and the others still run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Object.h"

namespace Engine {

class Collider;

class TriggerContacts {
 public:
  // Room for this many queued calls of each kind from the start: the first exits and enters of
  // a scene are not what makes its frames allocate.
  static constexpr size_t kInitialCalls = 64;
  TriggerContacts();

  void ReserveProxy(int proxy);
  // The contact between two proxies, or -1.
  int Find(int p, int q) const;
  // A new contact touching in `step`; its enter calls are queued, side a first.
  void Begin(int a, const Collider& ca, int b, const Collider& cb, uint32_t step);
  void Touch(int contact, uint32_t step) { contacts_[contact].touched = step; }
  // Ends the proxy's contacts that were not touched in `step`, queueing their exits.
  void EndUntouched(int proxy, uint32_t step);
  // The proxy left the world: every contact ends, exits queued.
  void EndAll(int proxy);
  // The proxy is gone without calls (its collider is being freed outside the lifecycle).
  void DropAll(int proxy);
  // Queues stay calls for the contacts that began before `step`.
  void QueueStays(uint32_t step);
  // Queued exits first, then enters and stays, in the order they were queued.
  void Deliver();
  // Delivers now the queued exits that involve this collider: it is about to be freed.
  void FlushExitsOf(ObjectHandle collider);
  void ForgetExitsOf(ObjectHandle collider);
  void Clear();

  size_t Count() const { return live_; }
  // Every live contact's two colliders, in slot order (debug drawing).
  void ForEach(const std::function<void(ObjectHandle, ObjectHandle)>& visit) const;
  size_t PendingExits() const { return pendingExits_.size(); }

 private:
  struct Contact {
    int proxy[2] = {-1, -1};
    int next[2] = {-1, -1};  // next contact of each side's proxy; next[0] links the free list
    ObjectHandle collider[2];
    uint32_t generation = 0;
    uint32_t touched = 0;
    uint32_t created = 0;
    bool entered[2] = {false, false};
    bool live = false;
  };
  struct Exit {
    ObjectHandle a, b;
    bool toA, toB;
  };
  enum class Kind : uint8_t { Enter, Stay };
  struct Event {
    Kind kind;
    int contact;
    uint32_t generation;
  };

  void End(int c, bool queueExit);
  void Unlink(int c, int side);
  void DeliverEvent(const Event& e);
  static void DeliverExit(const Exit& e);

  std::vector<Contact> contacts_;
  int free_ = -1;
  size_t live_ = 0;
  std::vector<int> head_;   // first contact per proxy
  std::vector<int> count_;  // contacts per proxy, to search the shorter list
  std::vector<Exit> pendingExits_;
  std::vector<Exit> exitWork_;
  std::vector<Event> events_;
  std::vector<Event> eventWork_;
};

}  // namespace Engine
