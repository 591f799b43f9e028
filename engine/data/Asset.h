#pragma once
// A configuration asset: a typed record of authored values loaded from a file under assets/.
// Scenes register private copies of them; references to other assets are shared by copies.
#include <memory>
#include <string>

namespace Engine {

struct TypeInfo;

class Asset {
 public:
  Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;
  virtual ~Asset() = default;

  const TypeInfo& Type() const;
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The file under assets/ this asset (or the asset it was copied from) came from.
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

  // A new asset of the same type with every authored field copied; references to other
  // assets and templates are shared, inline records and lists are deep copies.
  std::shared_ptr<Asset> Clone() const;

  void SetType(const TypeInfo* type) { type_ = type; }

 protected:
  // Called on the fresh copy after its fields were copied.
  virtual void OnCloned(const Asset& /*original*/) {}

 private:
  const TypeInfo* type_ = nullptr;
  std::string name_;
  std::string path_;
};

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::nullptr_t) {}
  AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  AssetRef(const AssetRef<U>& other) : asset_(other.Shared()) {}

  T* Get() const { return asset_.get(); }
  T* operator->() const { return asset_.get(); }
  T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  const std::shared_ptr<T>& Shared() const { return asset_; }
  bool operator==(const AssetRef& o) const { return asset_ == o.asset_; }

 private:
  std::shared_ptr<T> asset_;
};

}  // namespace Engine
