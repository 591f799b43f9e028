#pragma once
// Builds object trees from authored JSON (scene files and template files). The objects come
// out detached and not live: no lifecycle call has run. References between objects are
// resolved once the whole file is built.
//
// Object node: {"name", "tag", "active", "position", "rotation", "scale",
//               "components": [{"type": "Ns.Type", "enabled": true, <fields>...}],
//               "children": [<nodes>]}
// Template instance node: {"template": "templates/X.json", "name", "active", "position",
//               "rotation", "scale", "overrides": {"<child path or empty>": {"<Type>": {<fields>}}},
//               "children": [<extra nodes>]}
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace Engine {

class AssetDatabase;
class ReadContext;
class SceneObject;

class SceneReader {
 public:
  // With `errors`, a component, template instance or object reference that fails is noted
  // there and the read goes on without it (tools that list every fault); otherwise the first
  // fault throws DataError.
  explicit SceneReader(AssetDatabase& assets, std::vector<std::string>* errors = nullptr)
      : assets_(assets), errors_(errors) {}

  // A scene file: {"objects": [<nodes>]}.
  std::vector<std::unique_ptr<SceneObject>> ReadScene(const Json& doc, const std::string& file);
  // A template file: {"object": <node>}.
  std::unique_ptr<SceneObject> ReadTemplate(const Json& doc, const std::string& file);

 private:
  std::unique_ptr<SceneObject> ReadNode(const Json& node, const std::string& parentPath, ReadContext& ctx);
  std::unique_ptr<SceneObject> ReadPlainNode(const Json& node, const std::string& path, ReadContext& ctx);
  std::unique_ptr<SceneObject> ReadTemplateInstance(const Json& node, const std::string& path, ReadContext& ctx);
  void ReadTransform(const Json& node, SceneObject& obj, ReadContext& ctx, bool isInstance);
  void ReadComponents(const Json& list, SceneObject& obj, ReadContext& ctx);
  void ReadComponent(const Json& entry, SceneObject& obj, ReadContext& ctx);
  void ApplyOverrides(const Json& overrides, SceneObject& root, ReadContext& ctx);
  void ReadChildren(const Json& node, SceneObject& obj, const std::string& path, ReadContext& ctx);
  void ResolveFixups(const std::vector<SceneObject*>& roots, ReadContext& ctx);

  AssetDatabase& assets_;
  std::vector<std::string>* errors_;
};

}  // namespace Engine
