/*
 * Builds object trees from the JSON of scene and template files. ReadNode sends each node to the
 * plain or the template reader, and both come back to it through ReadChildren. References between
 * objects are gathered in the ReadContext as fixups and resolved once the whole tree stands, so a
 * component may point at an object that comes later in the file. The context also carries the
 * object path and component name used to locate a fault, and as nested reads overwrite them, they
 * are set again before further checks. Depending on the context, a fault ends the read or, for
 * components, templates and references, is noted and passed over.
 */
#include "engine/scene/SceneReader.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataContext.h"
#include "engine/data/DataError.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Engine {

namespace {
const char* const kNodeKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
const char* const kInstanceKeys[] = {"template", "name", "tag",      "active",   "position",
                                     "rotation", "scale", "overrides", "children"};

// Unlisted keys are faults rather than ignored, so a misspelt "postion" is reported instead of
// leaving the object at its default place.
template <size_t N>
void CheckKeys(const Json& node, const char* const (&allowed)[N], ReadContext& ctx) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool ok = false;
    for (const char* k : allowed) ok = ok || it.key() == k;
    if (!ok) ctx.Fail("unknown key '" + it.key() + "'");
  }
}

// Splits "A/B/C" into the root name "A" and the rest "B/C".
SceneObject* FindInRoots(const std::vector<SceneObject*>& roots, const std::string& path) {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (SceneObject* r : roots) {
    if (r->Name() != first) continue;
    // Without a slash the root itself is meant. With one, a root whose subtree lacks the rest is
    // passed over, so a later root of the same name can still match.
    if (slash == std::string::npos) return r;
    if (SceneObject* f = r->Find(std::string_view(path).substr(slash + 1))) return f;
  }
  return nullptr;
}

// Roots have an empty parent path, so paths start with a name and not with a slash, the form
// FindInRoots expects.
std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}
}  // namespace

std::vector<std::unique_ptr<SceneObject>> SceneReader::ReadScene(const Json& doc, const std::string& file) {
  ReadContext ctx;
  ctx.file = file;
  ctx.assets = &assets_;
  ctx.allowObjectRefs = true;
  ctx.errors = errors_;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    ctx.Fail("a scene file needs an \"objects\" array");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") ctx.Fail("unknown key '" + it.key() + "'");
  std::vector<std::unique_ptr<SceneObject>> roots;
  for (const Json& node : doc["objects"]) roots.push_back(ReadNode(node, "", ctx));
  // Plain pointers for the lookup only; ownership stays in roots, so a throw from here on frees
  // the whole tree.
  std::vector<SceneObject*> raw;
  for (auto& r : roots) raw.push_back(r.get());
  ResolveFixups(raw, ctx);
  return roots;
}

std::unique_ptr<SceneObject> SceneReader::ReadTemplate(const Json& doc, const std::string& file) {
  ReadContext ctx;
  ctx.file = file;
  ctx.assets = &assets_;
  ctx.allowObjectRefs = true;
  ctx.errors = errors_;
  if (!doc.is_object() || !doc.contains("object")) ctx.Fail("a template file needs an \"object\"");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "object") ctx.Fail("unknown key '" + it.key() + "'");
  std::unique_ptr<SceneObject> root = ReadNode(doc["object"], "", ctx);
  // A template has a single root, so reference paths inside it start with that root's name.
  ResolveFixups({root.get()}, ctx);
  return root;
}

std::unique_ptr<SceneObject> SceneReader::ReadNode(const Json& node, const std::string& parentPath, ReadContext& ctx) {
  if (!node.is_object()) {
    ctx.objectPath = parentPath;
    ctx.component.clear();
    ctx.Fail("expected an object node, got " + node.dump());
  }
  // Only used to name the node in fault messages. A name of the wrong type counts as missing here
  // and is reported by the reader chosen below.
  std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
  if (node.contains("template")) {
    std::string path = JoinPath(parentPath, name.empty() ? "<template>" : name);
    return ReadTemplateInstance(node, path, ctx);
  }
  return ReadPlainNode(node, JoinPath(parentPath, name.empty() ? "New Object" : name), ctx);
}

std::unique_ptr<SceneObject> SceneReader::ReadPlainNode(const Json& node, const std::string& path, ReadContext& ctx) {
  ctx.objectPath = path;
  ctx.component.clear();
  CheckKeys(node, kNodeKeys, ctx);
  auto obj = std::make_unique<SceneObject>("New Object");
  if (node.contains("name")) {
    // Checks like this one rely on Fail not returning, as the next line uses the value without
    // another test.
    if (!node["name"].is_string()) ctx.Fail("\"name\" must be a string");
    obj->SetName(node["name"].get<std::string>());
  }
  ReadTransform(node, *obj, ctx, false);
  if (node.contains("components")) ReadComponents(node["components"], *obj, ctx);
  ReadChildren(node, *obj, path, ctx);
  return obj;
}

// The steps build on each other: clone, own name and transform, overrides, then extra children. As
// overrides run before the node's children are added, their paths can reach only objects that come
// from the template.
std::unique_ptr<SceneObject> SceneReader::ReadTemplateInstance(const Json& node, const std::string& path,
                                                               ReadContext& ctx) {
  ctx.objectPath = path;
  ctx.component.clear();
  CheckKeys(node, kInstanceKeys, ctx);
  if (!node["template"].is_string()) ctx.Fail("\"template\" must be the path of a template file");
  std::shared_ptr<Template> tmpl;
  try {
    tmpl = assets_.LoadTemplate(node["template"].get<std::string>());
  } catch (const DataError& e) {
    ctx.objectPath = path;
    ctx.component.clear();
    if (!ctx.Collecting()) ctx.Fail(e.what());  // says which instance names the template
    // The instance stands as an empty object, so that paths through it still resolve.
    ctx.Note(ctx.Where() + ": " + e.what());
  }
  // Works on a clone because the overrides below write into its components, while the prototype
  // serves other instances too.
  std::unique_ptr<SceneObject> obj =
      tmpl ? ObjectCloner::Clone(tmpl->Prototype()) : std::make_unique<SceneObject>("New Object");
  ctx.objectPath = path;
  if (node.contains("name")) {
    if (!node["name"].is_string()) ctx.Fail("\"name\" must be a string");
    obj->SetName(node["name"].get<std::string>());
  }
  ReadTransform(node, *obj, ctx, true);
  if (node.contains("overrides") && tmpl) ApplyOverrides(node["overrides"], *obj, ctx);
  ctx.objectPath = path;
  ctx.component.clear();
  ReadChildren(node, *obj, path, ctx);
  return obj;
}

// Absent keys leave the object as it is, so one method serves both cases: a plain node keeps the
// defaults of a new object, an instance keeps what its template set.
void SceneReader::ReadTransform(const Json& node, SceneObject& obj, ReadContext& ctx, bool isInstance) {
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) ctx.Fail("\"tag\" must be a string");
    obj.SetTag(node["tag"].get<std::string>());
  }
  if (node.contains("active")) {
    if (!node["active"].is_boolean()) ctx.Fail("\"active\" must be true or false");
    obj.SetActive(node["active"].get<bool>());
  }
  Transform& t = obj.GetTransform();
  if (node.contains("position")) {
    FieldScope scope(ctx, "position");
    Vector3 p;
    codec::CodecOf<Vector3>::Get().Read(&p, node["position"], ctx);
    t.SetLocalPosition(p);
  }
  if (node.contains("rotation")) {
    FieldScope scope(ctx, "rotation");
    Quaternion q;
    codec::CodecOf<Quaternion>::Get().Read(&q, node["rotation"], ctx);
    t.SetLocalRotation(q);
  }
  if (node.contains("scale")) {
    FieldScope scope(ctx, "scale");
    const Json& s = node["scale"];
    // A single number scales evenly: 2 becomes {2, 2, 2}.
    if (s.is_number()) {
      float v = s.get<float>();
      t.SetLocalScale({v, v, v});
    } else {
      Vector3 v;
      codec::CodecOf<Vector3>::Get().Read(&v, s, ctx);
      t.SetLocalScale(v);
    }
  }
  (void)isInstance;
}

void SceneReader::ReadComponents(const Json& list, SceneObject& obj, ReadContext& ctx) {
  if (!list.is_array()) ctx.Fail("\"components\" must be an array");
  for (const Json& entry : list) {
    if (!ctx.Collecting()) {
      ReadComponent(entry, obj, ctx);
      continue;
    }
    // While collecting, a broken component is noted and the loop goes on, so one read can report
    // faults in several. A component added before its fields failed stays on the object.
    try {
      ReadComponent(entry, obj, ctx);
    } catch (const DataError& e) {
      ctx.Note(e.what());
    }
  }
  ctx.component.clear();
}

void SceneReader::ReadComponent(const Json& entry, SceneObject& obj, ReadContext& ctx) {
  ctx.component.clear();
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
    ctx.Fail("each component needs a \"type\" name");
  std::string typeName = entry["type"].get<std::string>();
  // Set before the type lookup, so that the faults below can name the type that was asked for.
  ctx.component = typeName;
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (type == nullptr || type->kind != TypeKind::Component) ctx.Fail("unknown component type");
  if (!type->createComponent) ctx.Fail("component type cannot be created");
  Component* c = obj.AddComponent(*type);
  // A copy, because "type" and "enabled" are handled here and must be gone before ReadFields sees
  // the rest as fields of the component type.
  Json fields = entry;
  fields.erase("type");
  if (fields.contains("enabled")) {
    if (!fields["enabled"].is_boolean()) ctx.Fail("\"enabled\" must be true or false");
    c->SetEnabled(fields["enabled"].get<bool>());
    fields.erase("enabled");
  }
  type->ReadFields(type->fromComponent(c), fields, ctx);
}

void SceneReader::ApplyOverrides(const Json& overrides, SceneObject& root, ReadContext& ctx) {
  std::string instancePath = ctx.objectPath;
  if (!overrides.is_object()) ctx.Fail("\"overrides\" must map child paths to component fields");
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    // Built from the saved instance path and not from the last target: for an instance "Boss", the
    // keys "Arm" and "Leg" give "Boss/Arm" and "Boss/Leg".
    ctx.objectPath = JoinPath(instancePath, it.key());
    ctx.component.clear();
    // An empty key means the instance's own root object; other keys are paths relative to it,
    // without the root's name.
    SceneObject* target = it.key().empty() ? &root : root.Find(it.key());
    if (target == nullptr) ctx.Fail("the template has no child at this path");
    if (!it.value().is_object()) ctx.Fail("expected {\"<component type>\": {<fields>}}");
    for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
      ctx.component = ct.key();
      const TypeInfo* type = TypeRegistry::Find(ct.key());
      if (type == nullptr || type->kind != TypeKind::Component) ctx.Fail("unknown component type");
      Component* found = nullptr;
      // Compares type records by address, so only the exact type matches, not a derived one. If
      // the object holds several of that type, the first gets the override and the others cannot
      // be reached.
      for (size_t i = 0; i < target->ComponentCount() && !found; ++i)
        if (&target->ComponentAt(i)->Type() == type) found = target->ComponentAt(i);
      if (found == nullptr) ctx.Fail("the template object has no such component");
      Json fields = ct.value();
      // Tested for being an object first, as the value may be any JSON; other kinds go on to
      // ReadFields unchanged.
      if (fields.is_object() && fields.contains("enabled")) {
        if (!fields["enabled"].is_boolean()) ctx.Fail("\"enabled\" must be true or false");
        found->SetEnabled(fields["enabled"].get<bool>());
        fields.erase("enabled");
      }
      type->ReadFields(type->fromComponent(found), fields, ctx);
    }
  }
  // The loop left the path at the last target, so the instance's own is put back for the caller.
  ctx.objectPath = instancePath;
  ctx.component.clear();
}

void SceneReader::ReadChildren(const Json& node, SceneObject& obj, const std::string& path, ReadContext& ctx) {
  if (!node.contains("children")) return;
  const Json& children = node["children"];
  // Earlier steps may have left another path or component name in the context, which would put
  // this fault in the wrong place.
  ctx.objectPath = path;
  ctx.component.clear();
  if (!children.is_array()) ctx.Fail("\"children\" must be an array");
  // The path is passed down as an argument because each nested read overwrites ctx.objectPath.
  for (const Json& child : children) ObjectCloner::AdoptChild(obj, ReadNode(child, path, ctx));
}

// Looks up each recorded path from the roots of this read, so a reference cannot reach objects of
// another file except through instances built into this tree. The fault text uses the place stored
// with the fixup, since the context has moved on by now.
void SceneReader::ResolveFixups(const std::vector<SceneObject*>& roots, ReadContext& ctx) {
  for (const ReadContext::Fixup& f : ctx.fixups) {
    SceneObject* target = FindInRoots(roots, f.path);
    std::string fault;
    if (target == nullptr)
      fault = f.where + ": no object at path '" + f.path + "'";
    else if (!f.apply(target))
      fault = f.where + ": object '" + f.path + "' has no " + f.wanted;
    if (fault.empty()) continue;
    // Without collecting, the first broken reference ends the read; with it, each is noted and the
    // remaining ones are still applied.
    if (!ctx.Collecting()) throw DataError(fault);
    ctx.Note(fault);
  }
  ctx.fixups.clear();
}

}  // namespace Engine
