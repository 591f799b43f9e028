#pragma once
// Base of everything that can be destroyed while others still point at it (scene objects
// and components). Each object owns a slot in the object table; a Ref holds the slot index
// and its generation, so it reads as null once the object is destroyed or marked for it.
#include <cstddef>
#include <cstdint>

namespace Engine {

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 means null

  bool IsNull() const { return generation == 0; }
  // One number for the pair, for maps keyed by handle.
  uint64_t Key() const { return (static_cast<uint64_t>(index) << 32) | generation; }
  bool operator==(const ObjectHandle& o) const { return index == o.index && generation == o.generation; }
  bool operator!=(const ObjectHandle& o) const { return !(*this == o); }
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectHandle Handle() const { return handle_; }
  // A number unique among the live objects of this run, assigned in creation order.
  int GetInstanceID() const { return instanceId_; }
  // False from the moment the object is marked for destruction.
  bool IsAlive() const;

 protected:
  Object();

 private:
  ObjectHandle handle_;
  int instanceId_;
};

class ObjectTable {
 public:
  // Resolves a handle; null when the slot was freed or the object is marked for destruction.
  static Object* Resolve(ObjectHandle h);
  static Object* ResolveEvenIfDying(ObjectHandle h);
  static void MarkDying(ObjectHandle h);
  static bool IsDying(ObjectHandle h);
  static size_t LiveCount();
  // Restart instance ids at 1, so a fresh run numbers its objects the same way.
  static void ResetInstanceIds();

 private:
  friend class Object;
  static ObjectHandle Register(Object* obj);
  static void Unregister(ObjectHandle h);
  static int NextInstanceId();
};

}  // namespace Engine
