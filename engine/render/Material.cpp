/*
 * Stores a material's properties and looks them up by hashed name. Every read and write goes
 * through FindColor or FindFloat, which try the named properties and then those known only by id;
 * for colours the built-in ones come first. Setters overwrite what is found and otherwise add an
 * entry, in the named list or the id list depending on how they were called.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"
#include "engine/render/NameHash.h"

namespace Engine {

void MaterialColorProperty::Describe(TypeBuilder<MaterialColorProperty>& t) {
  t.Field("Name", &MaterialColorProperty::Name).Field("Value", &MaterialColorProperty::Value);
}

void MaterialFloatProperty::Describe(TypeBuilder<MaterialFloatProperty>& t) {
  t.Field("Name", &MaterialFloatProperty::Name).Field("Value", &MaterialFloatProperty::Value);
}

void Material::Describe(TypeBuilder<Material>& t) {
  t.Field("Shader", &Material::Shader)
      .Field("BaseColor", &Material::BaseColor)
      .Field("EmissionColor", &Material::EmissionColor)
      .Field("Keywords", &Material::Keywords)
      .Field("Colors", &Material::Colors)
      .Field("Floats", &Material::Floats);
}

const int Material::BaseColorId = NameHash("_BaseColor");
const int Material::ColorId = NameHash("_Color");
const int Material::EmissionColorId = NameHash("_EmissionColor");

int Material::PropertyToID(std::string_view name) {
  return NameHash(name);
}

std::shared_ptr<Material> Material::Copy(std::string name) const {
  auto copy = std::static_pointer_cast<Material>(Clone());
  copy->SetName(std::move(name));
  return copy;
}

// These two lists are not among the fields in Describe, so they are carried over by hand. The cast
// requires the original to be a Material.
void Material::OnCloned(const Asset& original) {
  const auto& src = static_cast<const Material&>(original);
  colorsById_ = src.colorsById_;
  floatsById_ = src.floatsById_;
}

// The pointer leads into the material's own storage and is invalid once a colour is added. Names
// are hashed anew on each lookup, so a changed Name takes effect at once, at a cost that grows
// with the list.
Color* Material::FindColor(int id) {
  if (id == BaseColorId || id == ColorId) return &BaseColor;
  if (id == EmissionColorId) return &EmissionColor;
  for (MaterialColorProperty& c : Colors)
    if (NameHash(c.Name) == id) return &c.Value;
  for (auto& [key, value] : colorsById_)
    if (key == id) return &value;
  return nullptr;
}

float* Material::FindFloat(int id) {
  for (MaterialFloatProperty& f : Floats)
    if (NameHash(f.Name) == id) return &f.Value;
  for (auto& [key, value] : floatsById_)
    if (key == id) return &value;
  return nullptr;
}

// Colours and floats are separate, so one id may exist as both.
bool Material::HasProperty(int id) const {
  return FindColor(id) != nullptr || FindFloat(id) != nullptr;
}

Color Material::GetColor(int id) const {
  const Color* c = FindColor(id);
  return c ? *c : Color::Clear();
}

float Material::GetFloat(int id) const {
  const float* f = FindFloat(id);
  return f ? *f : 0.0f;
}

// A hash cannot be turned back into a name, so an unknown id goes to the unnamed list.
void Material::SetColor(int id, const Color& value) {
  if (Color* c = FindColor(id))
    *c = value;
  else
    colorsById_.emplace_back(id, value);
}

// If "_Tint" was first set by id, this updates that unnamed entry and Colors stays without it;
// only a property not found at all is added by name.
void Material::SetColor(std::string_view name, const Color& value) {
  if (Color* c = FindColor(NameHash(name)))
    *c = value;
  else
    Colors.push_back({std::string(name), value});
}

void Material::SetFloat(int id, float value) {
  if (float* f = FindFloat(id))
    *f = value;
  else
    floatsById_.emplace_back(id, value);
}

void Material::SetFloat(std::string_view name, float value) {
  if (float* f = FindFloat(NameHash(name)))
    *f = value;
  else
    Floats.push_back({std::string(name), value});
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) Keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  // Removes every match, since an authored list may contain duplicates even though EnableKeyword
  // adds none.
  std::erase_if(Keywords, [keyword](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(Keywords.begin(), Keywords.end(), keyword) != Keywords.end();
}

}  // namespace Engine
