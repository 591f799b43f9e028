/*
 * Checks the settings object's own logic on values set by hand: the choice of camera size by
 * aspect ratio, the clamped choice of a rank material, and the removal of saves. It then loads the
 * authored settings file and checks two of its values. One world and one log capture serve all
 * steps.
 */
#include <gtest/gtest.h>

#include "engine/data/TypeOf.h"
#include "engine/render/Material.h"
#include "engine/scene/AssetDatabase.h"
#include "state/configs/GameSettings.h"
#include "state/data/LegacyGameStates.h"
#include "tests/state/StateWorld.h"

using Corvans::Configs::GameSettings;

TEST(GameSettings, CameraSizesRankSkinsAndMaintenance) {
  StateTests::StateWorld w;
  GameSettings g;
  g.Size_FHD = 11;
  g.Size_iPhoneX = 13;
  g.Max_Size_FHD = 16;
  g.Max_Size_iPhoneX = 19;
  g.AspectRatioEdge = 0.5f;
  TestSupport::LogCapture logs;
  // 0.46 lies below the edge of 0.5, so the iPhoneX size is taken; the comparison is strict, as
  // the next check shows.
  EXPECT_EQ(g.GetCameraSize(0.46f), 13);
  EXPECT_EQ(g.GetCameraSize(0.5f), 11) << "an aspect equal to the edge uses the ordinary sizes";
  EXPECT_EQ(g.GetCameraMaxSize(1.7777778f), 16);
  EXPECT_TRUE(logs.Contains("Aspect ratio: 1.7777778"));
  EXPECT_FALSE(g.GetRankSkin(2)) << "no materials authored";
  for (int i = 0; i < 3; ++i) g.RankMaterials.push_back(Engine::CreateAsset<Engine::Material>());
  // An index outside the list is clamped to its nearest end: with three materials, 9 gives the
  // last and -1 the first. Only an empty list gives no material.
  EXPECT_EQ(g.GetRankSkin(9).Get(), g.RankMaterials[2].Get());
  EXPECT_EQ(g.GetRankSkin(-1).Get(), g.RankMaterials[0].Get());

  g.PathSaves = "/save";
  w.data.Write("save_DataGameState", "old");
  w.data.Write("save_DataGameState2", "old");
  w.data.Write("save_DataGameState3.json", "{}");
  // A file without the save prefix, to show that clearing does not empty the whole folder.
  w.data.Write("other", "kept");
  g.ClearSaves();
  EXPECT_TRUE(logs.Contains("All saves were removed..."));
  EXPECT_FALSE(w.Exists("save_DataGameState") || w.Exists("save_DataGameState2") || w.Exists("save_DataGameState3.json"));
  EXPECT_TRUE(w.Exists("other"));

  auto authored = w.engine.Rt().Assets().Load<GameSettings>("configs/GameSettings.json");
  EXPECT_EQ(authored->IndexMenuScene, 1);
  EXPECT_TRUE(authored->IsSaveGame);
}
