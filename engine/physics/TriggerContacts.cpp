/*
 * Keeps trigger contacts in a pool of reusable slots and turns their beginnings, continuations and
 * ends into calls on components. Each contact is threaded into two linked lists, one per proxy, so
 * a proxy's contacts can be found or ended without scanning the pool. ReserveProxy must have
 * covered a proxy before it is used elsewhere. Changes only queue work; Deliver swaps the queues
 * with work lists and runs the calls, which may themselves begin or end contacts. Slot generations
 * let queued events recognise that their contact is gone.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
enum class Call { Enter, Stay, Exit };

const char* CallName(Call call) {
  return call == Call::Enter ? "OnTriggerEnter" : call == Call::Stay ? "OnTriggerStay" : "OnTriggerExit";
}

void Send(Call call, SceneObject& receiver, Collider& other) {
  // Components added by a call get the later calls too; none are removed before the end of
  // the frame, so indices stay valid.
  for (size_t i = 0; i < receiver.ComponentCount(); ++i) {
    Component* c = receiver.ComponentAt(i);
    if (!c->IsAlive()) continue;
    try {
      if (call == Call::Enter)
        c->OnTriggerEnter(other);
      else if (call == Call::Stay)
        c->OnTriggerStay(other);
      else
        c->OnTriggerExit(other);
    } catch (const std::exception& e) {
      Log::Exception(c->Type().fullName + "." + CallName(call) + ": " + e.what());
    }
  }
}

// A collider that may still get enters and stays: registered and not marked for destruction.
Collider* Live(ObjectHandle h) {
  // The cast relies on Begin storing nothing but collider handles.
  return static_cast<Collider*>(ObjectTable::Resolve(h));
}
}  // namespace

TriggerContacts::TriggerContacts() {
  pendingExits_.reserve(kInitialCalls);
  exitWork_.reserve(kInitialCalls);
  events_.reserve(kInitialCalls);
  eventWork_.reserve(kInitialCalls);
}

void TriggerContacts::ReserveProxy(int proxy) {
  if (static_cast<size_t>(proxy) >= head_.size()) {
    head_.resize(static_cast<size_t>(proxy) + 1, -1);
    count_.resize(static_cast<size_t>(proxy) + 1, 0);
  }
}

// Walks the shorter of the two lists: if p has 200 contacts and q has 2, at most 2 are looked at.
int TriggerContacts::Find(int p, int q) const {
  int from = count_[p] <= count_[q] ? p : q;
  int other = from == p ? q : p;
  for (int c = head_[from]; c >= 0;) {
    const Contact& k = contacts_[c];
    int side = k.proxy[0] == from ? 0 : 1;
    if (k.proxy[1 - side] == other) return c;
    c = k.next[side];
  }
  return -1;
}

void TriggerContacts::Begin(int a, const Collider& ca, int b, const Collider& cb, uint32_t step) {
  int c = free_;
  if (c >= 0) {
    free_ = contacts_[c].next[0];
  } else {
    c = static_cast<int>(contacts_.size());
    contacts_.emplace_back();
    // A step ends or touches each contact once at most, so the queues (swapped with their work
    // lists on delivery) never need more room than the pool: they grow only with it.
    for (auto* queue : {&pendingExits_, &exitWork_})
      queue->reserve(contacts_.capacity());
    for (auto* queue : {&events_, &eventWork_})
      queue->reserve(contacts_.capacity());
  }
  Contact& k = contacts_[c];
  // The generation survives the reset of the slot. It goes to 1 on first use, 2 when that contact
  // ends and 3 on reuse, so an event queued with 1 can match neither the free slot nor its next
  // contact.
  uint32_t generation = k.generation + 1;
  k = Contact{};
  k.generation = generation;
  k.proxy[0] = a;
  k.proxy[1] = b;
  k.collider[0] = ca.Handle();
  k.collider[1] = cb.Handle();
  k.touched = k.created = step;
  k.live = true;
  // Until now next[0] may have held the free-list link; here it becomes side a's list link. New
  // contacts go to the front of both lists.
  k.next[0] = head_[a];
  head_[a] = c;
  k.next[1] = head_[b];
  head_[b] = c;
  ++count_[a];
  ++count_[b];
  ++live_;
  events_.push_back({Kind::Enter, c, generation});
}

// Follows a pointer to the link itself, so the head and later entries are handled alike. The
// contact must be in the list, since the loop has no check for its end.
void TriggerContacts::Unlink(int c, int side) {
  Contact& k = contacts_[c];
  int proxy = k.proxy[side];
  int* link = &head_[proxy];
  while (*link != c) {
    Contact& prev = contacts_[*link];
    // The same proxy may be side 0 in one contact and side 1 in the next.
    link = &prev.next[prev.proxy[0] == proxy ? 0 : 1];
  }
  *link = k.next[side];
  --count_[proxy];
}

void TriggerContacts::End(int c, bool queueExit) {
  Contact& k = contacts_[c];
  // A contact that ends before its enters were delivered causes no exit. The exit stores handles,
  // not the slot, because the slot can be reused before delivery.
  if (queueExit && (k.entered[0] || k.entered[1]))
    pendingExits_.push_back({k.collider[0], k.collider[1], k.entered[0], k.entered[1]});
  // Both unlinks must come before next[0] is reused for the free list.
  Unlink(c, 0);
  Unlink(c, 1);
  k.live = false;
  ++k.generation;
  k.next[0] = free_;
  free_ = c;
  --live_;
}

void TriggerContacts::EndUntouched(int proxy, uint32_t step) {
  for (int c = head_[proxy]; c >= 0;) {
    const Contact& k = contacts_[c];
    // Read before End, which may overwrite this link with the free-list one.
    int following = k.next[k.proxy[0] == proxy ? 0 : 1];
    if (k.touched != step) End(c, true);
    c = following;
  }
}

void TriggerContacts::EndAll(int proxy) {
  while (head_[proxy] >= 0)
    End(head_[proxy], true);
}

// The entered flags are ignored, so the colliders on the other side get no exit either.
void TriggerContacts::DropAll(int proxy) {
  while (head_[proxy] >= 0)
    End(head_[proxy], false);
}

void TriggerContacts::QueueStays(uint32_t step) {
  for (size_t c = 0; c < contacts_.size(); ++c) {
    const Contact& k = contacts_[c];
    // A contact created in step 7 gets only its enter for that step; its first stay is queued in
    // step 8.
    if (k.live && k.created != step) events_.push_back({Kind::Stay, static_cast<int>(c), k.generation});
  }
}

// Unlike enters and stays, exits also reach colliders already marked for destruction.
void TriggerContacts::DeliverExit(const Exit& e) {
  // Both are still allocated: a collider's queued exits are flushed before it is freed.
  auto* a = static_cast<Collider*>(ObjectTable::ResolveEvenIfDying(e.a));
  auto* b = static_cast<Collider*>(ObjectTable::ResolveEvenIfDying(e.b));
  if (a == nullptr || b == nullptr) return;
  if (e.toA) Send(Call::Exit, a->Owner(), *b);
  if (e.toB) Send(Call::Exit, b->Owner(), *a);
}

void TriggerContacts::DeliverEvent(const Event& e) {
  for (int side = 0; side < 2; ++side) {
    // Re-read each time: the previous call may have ended the contact.
    const Contact& k = contacts_[e.contact];
    if (!k.live || k.generation != e.generation) return;
    Collider* self = Live(k.collider[side]);
    Collider* other = Live(k.collider[1 - side]);
    if (self == nullptr || other == nullptr) return;
    if (e.kind == Kind::Enter) {
      // Set before the call, so that if the call ends the contact, End still queues an exit for
      // this side.
      contacts_[e.contact].entered[side] = true;
      Send(Call::Enter, self->Owner(), *other);
    } else if (k.entered[side]) {
      Send(Call::Stay, self->Owner(), *other);
    }
  }
}

void TriggerContacts::Deliver() {
  // Exits queued by the calls below collect in pendingExits_ and wait for the next Deliver.
  exitWork_.swap(pendingExits_);
  for (size_t i = 0; i < exitWork_.size(); ++i) {
    // Copied because the calls run component code that may come back and change exitWork_.
    Exit e = exitWork_[i];
    if (!e.a.IsNull()) DeliverExit(e);
  }
  exitWork_.clear();
  // Swapped only after the exits, so events queued by exit calls are still delivered in this
  // round.
  eventWork_.swap(events_);
  for (size_t i = 0; i < eventWork_.size(); ++i)
    DeliverEvent(eventWork_[i]);
  eventWork_.clear();
}

void TriggerContacts::FlushExitsOf(ObjectHandle collider) {
  auto involves = [collider](const Exit& e) { return e.a == collider || e.b == collider; };
  for (Exit& e : exitWork_) {
    if (e.a.IsNull() || !involves(e)) continue;
    Exit copy = e;
    // A null handle marks the entry as done, so Deliver and nested flushes skip it.
    e.a = {};
    DeliverExit(copy);
  }
  // Calls may queue further exits; look again from the start after each one.
  for (bool found = true; found;) {
    found = false;
    for (size_t i = 0; i < pendingExits_.size(); ++i) {
      if (!involves(pendingExits_[i])) continue;
      Exit copy = pendingExits_[i];
      pendingExits_.erase(pendingExits_.begin() + static_cast<long>(i));
      DeliverExit(copy);
      found = true;
      break;
    }
  }
}

void TriggerContacts::ForgetExitsOf(ObjectHandle collider) {
  auto involves = [collider](const Exit& e) { return e.a == collider || e.b == collider; };
  // Blanked rather than erased, which keeps the indices of a Deliver in progress valid.
  for (Exit& e : exitWork_)
    if (involves(e)) e.a = {};
  std::erase_if(pendingExits_, involves);
}

// visit must not begin contacts: growing the pool would invalidate this loop.
void TriggerContacts::ForEach(const std::function<void(ObjectHandle, ObjectHandle)>& visit) const {
  for (const Contact& c : contacts_)
    if (c.live) visit(c.collider[0], c.collider[1]);
}

// Drops everything without calls. The per-proxy arrays keep their size, so reserved proxies stay
// usable. Generations restart with the new slots, so the queued events have to go as well.
void TriggerContacts::Clear() {
  contacts_.clear();
  free_ = -1;
  live_ = 0;
  std::fill(head_.begin(), head_.end(), -1);
  std::fill(count_.begin(), count_.end(), 0);
  pendingExits_.clear();
  exitWork_.clear();
  events_.clear();
  eventWork_.clear();
}

}  // namespace Engine
