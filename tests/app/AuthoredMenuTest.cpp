/*
 * Opens the two menu scenes in this process, without a window, and checks that what they show
 * follows from a prepared save. The fixture first sets process-wide state (data folder,
 * preferences, network switch, screen size), and then builds the runtime and its systems on top of
 * it. Opening a scene loads it, announces that the remote configuration has arrived and ticks on
 * for a fixed simulated time, so the checks see a menu that has settled. The map is opened before
 * the strip because its number of points is what the strip is compared with.
 */
#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "platform/net/Network.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "tests/support/TestSupport.h"
#include "ui/menu/LevelMapPoint.h"
#include "ui/menu/MapController.h"
#include "ui/menu/MenuController.h"

using Plovex::Common::ToolBox;

namespace {
// The game's own assets, headless, for a player who has finished the tutorial and level 1.
struct GameAssets {
  // Declared first, so it is destroyed last: the folder outlives the runtime and systems that use
  // it.
  TestSupport::TempDir data;
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::EngineSystems> systems;

  GameAssets() {
    Engine::RegisterEngineTypes();
    Corvans::App::RegisterAppTypes();
    // The path is set before the reload, and the save is written before the runtime exists, so
    // nothing read at start-up comes from an earlier test's folder.
    Platform::DataFolder::SetPath(data.Path());
    Platform::Preferences::Reload();
    Platform::Preferences::SetInt("session_id", 2);
    Platform::Preferences::SetString("session_id_time", "1");
    Platform::Network::SetOffline(true);
    data.Write(
        "save_DataGameState3.json",
        R"({"Money": 900, "HardCurrency": 7, "CurrentLevel": 2, "Levels": [{"Completed": true}, {"Completed": true}, {"Completed": false}],
                   "SkinsState": {"SkinStates": [{"Id": 0, "Opened": true}]}})");
    Engine::Screen::SetSize(1280, 720);
    Engine::RuntimeOptions o;
    o.assetsRoot = std::string(CORVANS_SOURCE_DIR) + "/assets";
    // Each tick advances the clock by 1/60 s whatever the machine's speed, so the 120 ticks in
    // Open are two seconds of game time.
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    rt = std::make_unique<Engine::Runtime>(std::move(o));
    systems = std::make_unique<Engine::EngineSystems>(*rt);
  }
  ~GameAssets() {
    // The systems were built on the runtime, so they go before it. The offline switch is
    // process-wide and is turned back for the tests that follow.
    systems.reset();
    rt.reset();
    Platform::Network::SetOffline(false);
  }
  void Open(const std::string& scene) {
    rt->LoadNow(*rt->Builds().ByName(scene));
    // One tick passes before the signal is sent, giving the scene's objects a frame to start in.
    rt->Tick();
    ToolBox::Signals().Send(Corvans::Helpers::SignalRemoteConfigFetched{});
    for (int i = 0; i < 120; ++i)
      rt->Tick();
  }
};
}  // namespace

// The build's menu scene is the map, with a point for every level after the tutorial, in order,
// each showing its number and its level type; the second menu scene is the strip. Both load
// the game's own assets and open on the player's current level.
TEST(AuthoredMenu, TheMapAndTheStripOpenOnTheCurrentLevel) {
  GameAssets g;
  ASSERT_EQ(g.rt->Builds().ByIndex(1)->name, "Menu");
  g.Open("Menu");
  auto* map = ToolBox::Get<Corvans::Controllers::MapController>();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(Engine::FindObject("Canvas/LoadingScreen")) << "uncovered";
  const auto& order = ToolBox::Get<Corvans::Configs::ConfigMain>()->Levels();
  // The level order counts the tutorial at index 0, which has no point on the map, so point i
  // stands for level i + 1.
  ASSERT_EQ(static_cast<int>(map->StandartLevelPoints.size()), order.Count() - 1);
  EXPECT_LT(map->MinCamaraZPosition, map->MaxCamaraZPosition);
  // Indexed by the numeric value of LevelType, so the entries must stay in the order of that enum.
  const Engine::UI::SpriteShape typeShapes[] = {
      Engine::UI::SpriteShape::Crosshair, Engine::UI::SpriteShape::Helicopter, Engine::UI::SpriteShape::Moon};
  for (size_t i = 0; i < map->StandartLevelPoints.size(); ++i) {
    Corvans::Entities::LevelMapPoint* p = map->StandartLevelPoints[i].Get();
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(p->Level(), static_cast<int>(i) + 1);
    EXPECT_EQ(p->TextLevelNumber->GetText(), std::to_string(i + 1));
    EXPECT_EQ(p->TypeIcon->Sprite->Shape, typeShapes[static_cast<int>(order.At(p->Level())->LevelType)]) << i;
  }
  // CurrentLevel 2 is point 1, the selected one; point 0 is level 1, completed in the save, and
  // point 2 is level 3, not yet reached.
  EXPECT_TRUE(map->StandartLevelPoints[1]->StateSelected->ActiveSelf());
  EXPECT_TRUE(map->StandartLevelPoints[0]->StateCompleted->ActiveSelf());
  EXPECT_TRUE(map->StandartLevelPoints[2]->StateLocked->ActiveSelf());
  EXPECT_EQ(Engine::FindObject("Canvas/LevelCard/Name")->GetComponent<Engine::UI::Text>()->GetText(),
            "Operation Iron Gate");
  EXPECT_EQ(Engine::FindObject("Canvas/TopBar/Money/Value")->GetComponent<Engine::UI::Text>()->GetText(),
            "900");

  // Copied out before the next scene is opened, so that `map` is not read after its scene has been
  // left.
  const size_t points = map->StandartLevelPoints.size();
  g.Open("MenuStrip");
  auto* strip = Engine::FindObject("[SETUP]")->GetComponent<Corvans::Controllers::MenuController>();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->LevelPoints().size(), points);
  EXPECT_FALSE(Engine::FindObject("Canvas/LoadingScreen"));
  EXPECT_EQ(Engine::FindObject("Canvas/Bottom/Name")->GetComponent<Engine::UI::Text>()->GetText(),
            "Operation Iron Gate");
}
