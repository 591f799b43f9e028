#pragma once
// TypeOf<T>(): the description of a component, asset or record type, built on first use from
// T's static Describe(TypeBuilder<T>&). Describe bodies live in the types' own sources and
// include "engine/data/TypeBuilder.h"; everyone else only needs this light header.
#include <memory>
#include <type_traits>

#include "engine/core/TypeName.h"
#include "engine/data/Asset.h"
#include "engine/data/TypeInfo.h"

namespace Engine {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Declares an authored field; `member` may belong to a base class of T.
  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member);
  // Declares an operation that authored data may bind to by name; `method` may belong to a
  // base class of T.
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*method)());
  // Adds the fields and operations of a described base class, in its declaration order.
  template <class B>
  TypeBuilder& Base();
  TypeBuilder& ExecutionOrder(int order) {
    info_.executionOrder = order;
    return *this;
  }
  // Overrides the name taken from the C++ type (for names that must match stored files).
  TypeBuilder& Name(std::string fullName) {
    info_.fullName = std::move(fullName);
    info_.shortName = ShortTypeName(info_.fullName);
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::Describe(b); };

// A base class of a higher layer may describe its own kind of type: components do
// (Component::DescribeKind), with the kind, the factory and the frame calls T overrides.
template <class T>
concept DescribesOwnKind = requires(TypeInfo& info) { T::template DescribeKind<T>(info); };

namespace detail {

template <class T>
const TypeInfo* BuildTypeInfo() {
  auto* info = new TypeInfo();  // descriptions live for the whole process
  info->fullName = FullTypeName<T>();
  info->shortName = ShortTypeName(info->fullName);
  info->cppType = &typeid(T);
  if constexpr (DescribesOwnKind<T>) {
    T::template DescribeKind<T>(*info);
  } else if constexpr (std::is_base_of_v<Asset, T>) {
    info->kind = TypeKind::Asset;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info->createAsset = [info]() -> std::shared_ptr<Asset> {
        auto a = std::make_shared<T>();
        a->SetType(info);
        return a;
      };
    }
    info->fromAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
  } else {
    info->kind = TypeKind::Record;
  }
  if constexpr (Describable<T>) {
    TypeBuilder<T> builder(*info);
    T::Describe(builder);
  }
  TypeRegistry::Register(info);
  return info;
}

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo* info = detail::BuildTypeInfo<T>();
  return *info;
}

// Creates a default asset of type T that knows its description (needed to copy it).
template <class T>
std::shared_ptr<T> CreateAsset() {
  auto a = std::make_shared<T>();
  a->SetType(&TypeOf<T>());
  return a;
}

}  // namespace Engine
