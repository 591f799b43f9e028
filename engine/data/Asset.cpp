/*
 * Gives access to an asset's type description and uses it to clone the asset field by field,
 * aborting if the description is missing.
 */
#include "engine/data/Asset.h"

#include "engine/core/Assert.h"
#include "engine/data/DataContext.h"
#include "engine/data/TypeInfo.h"

namespace Engine {

const TypeInfo& Asset::Type() const {
  CORVANS_ASSERT(type_ != nullptr, "asset created without its type description (use CreateAsset<T>)");
  return *type_;
}

std::shared_ptr<Asset> Asset::Clone() const {
  const TypeInfo& type = Type();
  CORVANS_ASSERT(type.createAsset != nullptr, "asset type cannot be created");
  std::shared_ptr<Asset> copy = type.createAsset();
  CopyContext ctx;
  type.CopyFields(type.fromAsset(copy.get()), type.fromAsset(const_cast<Asset*>(this)), ctx);
  copy->name_ = name_;
  copy->path_ = path_;
  // Runs last, so the hook sees the copied fields, name and path.
  copy->OnCloned(*this);
  return copy;
}

}  // namespace Engine
