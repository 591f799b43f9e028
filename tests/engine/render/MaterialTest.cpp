/*
 * Checks how renderers share, copy and swap materials, and how a material keeps its properties and
 * keywords. Material JSON is written to the headless engine's asset directory first, because the
 * scene and the direct loads refer to it by path. The first test takes a renderer from the shared
 * authored material to its own copy and compares it with others that still draw the shared one.
 * The second works on a loaded material without a scene.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {
const char* kRoadScene = R"({"objects": [
  {"name": "Segment1", "components": [{"type": "MeshRenderer", "Mesh": "Plane", "Size": [2, 0, 4],
                                        "Material": "materials/Road.json"}]},
  {"name": "Segment2", "components": [{"type": "MeshRenderer", "Mesh": "Plane", "Material": "materials/Road.json"}]},
  {"name": "Soldier", "components": [{"type": "SkinnedMeshRenderer", "Material": "materials/Rank0.json"}]}]})";

void WriteMaterials(TestSupport::TempDir& assets) {
  // The base colour's last byte, 0x80, is an alpha of 128/255, about 0.5. 0xCC is 204/255, exactly
  // 0.8, so the opaque colour the test later sets on the copy differs from this one in alpha
  // alone.
  assets.Write("materials/Road.json",
               R"({"type": "Engine.Material", "Shader": "Unlit", "BaseColor": "#FFCC0080",
    "Colors": [{"Name": "_RimColor", "Value": [0, 1, 0]}], "Floats": [{"Name": "_Glossiness", "Value": 0.25}]})");
  assets.Write("materials/Rank0.json", R"({"type": "Engine.Material", "EmissionColor": [0.1, 0.1, 0.1]})");
  assets.Write("materials/Rank1.json", R"({"type": "Engine.Material", "EmissionColor": [0.5, 0.5, 0.5]})");
}
}  // namespace

TEST(Materials, RenderersCopyOnFirstUseAndSwapOnRequest) {
  TestSupport::HeadlessEngine engine;
  WriteMaterials(engine.Assets());
  engine.LoadScene(kRoadScene);
  auto* first = FindObject("Segment1")->GetComponent<MeshRenderer>();
  auto* second = FindObject("Segment2")->GetComponent<MeshRenderer>();
  EXPECT_EQ(first->Mesh, PrimitiveMesh::Plane);
  EXPECT_EQ(first->Size, Vector3(2, 0, 4));
  Material* shared = first->SharedMaterial();
  ASSERT_EQ(shared, second->SharedMaterial()) << "one authored material, shared";

  // Each segment gets its own copy; changing it leaves the other and the asset alone.
  Material* own = first->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own, first->GetMaterial()) << "copied once";
  EXPECT_EQ(own, first->DrawnMaterial()) << "the copy is what is drawn";
  EXPECT_EQ(first->SharedMaterial(), shared) << "the authored one stays at hand";
  EXPECT_EQ(own->Name(), "Road (Instance)");
  EXPECT_EQ(own->Shader, "Unlit");
  own->SetColor("_BaseColor", Color(1, 0.8f, 0, 1));
  EXPECT_EQ(shared->GetColor("_BaseColor").a, Color::FromBytes(0xFF, 0xCC, 0x00, 0x80).a);
  EXPECT_EQ(second->DrawnMaterial(), shared);

  // The soldier's rank materials: a shared one is drawn and copied again on next use; an
  // own one is drawn and handed out as it is.
  auto* skin = FindObject("Soldier")->GetComponent<SkinnedMeshRenderer>();
  auto rank1 = engine.Rt().Assets().Load<Material>("materials/Rank1.json");
  // Makes a copy first, so that setting a new shared material has one to drop; the result itself
  // is not needed.
  skin->GetMaterial();
  skin->SetSharedMaterial(rank1);
  // This check and the next come before GetMaterial is called again, which would make a fresh copy
  // and change both answers.
  EXPECT_EQ(skin->DrawnMaterial(), rank1.get());
  EXPECT_FALSE(skin->HasOwnMaterial()) << "a new shared material drops the old copy";
  Material* rankCopy = skin->GetMaterial();
  EXPECT_NE(rankCopy, rank1.get());
  EXPECT_EQ(rankCopy->EmissionColor, rank1->EmissionColor);
  auto generated = rankCopy->Copy("Generated Material");
  generated->EnableKeyword("_EMISSION");
  skin->SetMaterial(generated);
  EXPECT_EQ(skin->GetMaterial(), generated.get());
  // The name shows that nothing was copied: a copy made by GetMaterial would end in "(Instance)",
  // as the road's did.
  EXPECT_EQ(skin->GetMaterial()->Name(), "Generated Material");

  // Copies of objects share the authored material and make their own copies.
  SceneObject* clone = Instantiate(*FindObject("Segment1"));
  auto* cloneRenderer = clone->GetComponent<MeshRenderer>();
  // Checked before GetMaterial gives the clone its own copy. The source object already had one by
  // now, so this also shows that cloning does not carry it over.
  EXPECT_EQ(cloneRenderer->DrawnMaterial(), shared);
  EXPECT_NE(cloneRenderer->GetMaterial(), own);

  auto* bare = CreateObject("Bare")->AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->GetMaterial(), nullptr) << "no material, no copy";
}

TEST(Materials, PropertiesByNameAndIdAndKeywords) {
  TestSupport::HeadlessEngine engine;
  WriteMaterials(engine.Assets());
  auto road = engine.Rt().Assets().Load<Material>("materials/Road.json");
  static const int rim = Material::PropertyToID("_RimColor");
  EXPECT_EQ(Material::PropertyToID("_EmissionColor"), Material::EmissionColorId);
  EXPECT_EQ(road->GetColor(rim), Color(0, 1, 0));
  EXPECT_EQ(road->GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(road->GetColor("_Color"), road->BaseColor) << "the legacy name of the base colour";
  EXPECT_TRUE(road->HasProperty("_EmissionColor"));
  EXPECT_FALSE(road->HasProperty("_Missing"));
  EXPECT_EQ(road->GetColor("_Missing"), Color::Clear());

  // Setting adds missing properties, by name or by id alone; copies keep them.
  road->SetColor("_Tint", Color::Red());
  // Stored by id alone, yet read back below by name, so both ways of asking must lead to the same
  // entry.
  road->SetColor(Material::PropertyToID("_Glow"), Color::Blue());
  road->SetFloat(Material::PropertyToID("_Cutoff"), 0.5f);
  road->EnableKeyword("_EMISSION");
  // The second call must change nothing: the copy's list below has to hold the keyword once.
  road->EnableKeyword("_EMISSION");
  auto copy = road->Copy("Copy");
  EXPECT_EQ(copy->GetColor("_Tint"), Color::Red());
  EXPECT_EQ(copy->GetColor("_Glow"), Color::Blue());
  EXPECT_EQ(copy->GetFloat("_Cutoff"), 0.5f);
  EXPECT_EQ(copy->Keywords, (std::vector<std::string>{"_EMISSION"}));
  // Copy and original keep separate keyword lists, so switching it off here must leave the road's
  // on.
  copy->DisableKeyword("_EMISSION");
  EXPECT_FALSE(copy->IsKeywordEnabled("_EMISSION"));
  EXPECT_TRUE(road->IsKeywordEnabled("_EMISSION"));
}
