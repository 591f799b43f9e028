#pragma once
// A material: the shader kind the renderer draws with, a base and an emission colour, enabled
// keywords ("_EMISSION") and further named colour and float properties. Properties are read
// and written by name or by id (PropertyToID, hashed once); "_BaseColor" (alias "_Color")
// and "_EmissionColor" are the two built-in colours. Authored as an asset; renderers hand
// out per-instance copies so that one object's flash does not recolour every other.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/Color.h"

namespace Engine {

template <class T>
class TypeBuilder;

struct MaterialColorProperty {
  std::string Name;
  Color Value;
  static void Describe(TypeBuilder<MaterialColorProperty>& t);
};

struct MaterialFloatProperty {
  std::string Name;
  float Value = 0;
  static void Describe(TypeBuilder<MaterialFloatProperty>& t);
};

class Material : public Asset {
 public:
  // The renderer's shading model: "Standard" (lit by the main light), "Unlit", "Particles".
  std::string Shader = "Standard";
  Color BaseColor = Color::White();
  Color EmissionColor = Color::Black();  // drawn only while "_EMISSION" is enabled
  std::vector<std::string> Keywords;
  std::vector<MaterialColorProperty> Colors;
  std::vector<MaterialFloatProperty> Floats;

  static void Describe(TypeBuilder<Material>& t);
  static int PropertyToID(std::string_view name);
  static const int BaseColorId;
  static const int ColorId;
  static const int EmissionColorId;

  // A new, unshared material with everything of this one, under `name`.
  std::shared_ptr<Material> Copy(std::string name) const;

  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
  // A missing property reads as transparent black (colours) or 0 (floats).
  Color GetColor(int id) const;
  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  // Setting a missing property adds it.
  void SetColor(int id, const Color& value);
  void SetColor(std::string_view name, const Color& value);
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

 protected:
  void OnCloned(const Asset& original) override;

 private:
  Color* FindColor(int id);
  const Color* FindColor(int id) const { return const_cast<Material*>(this)->FindColor(id); }
  float* FindFloat(int id);
  const float* FindFloat(int id) const { return const_cast<Material*>(this)->FindFloat(id); }

  // Properties set by id alone, whose names are not known.
  std::vector<std::pair<int, Color>> colorsById_;
  std::vector<std::pair<int, float>> floatsById_;
};

}  // namespace Engine
