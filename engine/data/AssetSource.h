#pragma once
// Where asset references are read from while fields are read: the asset database
// (engine/scene/AssetDatabase.h) is the one the game uses.
#include <memory>
#include <string>

namespace Engine {

class Asset;

class AssetSource {
 public:
  // The asset at `path` under the assets folder, shared by every reference to it. Throws
  // DataError naming the file and field on any fault.
  virtual std::shared_ptr<Asset> Load(const std::string& path) = 0;

 protected:
  ~AssetSource() = default;
};

}  // namespace Engine
