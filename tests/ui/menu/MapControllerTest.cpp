#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/ads/AdService.h"
#include "tests/ui/menu/MenuWorld.h"
#include "ui/menu/LevelMapPoint.h"
#include "ui/menu/MapController.h"

using Corvans::Controllers::AdService;
using Corvans::Controllers::RewardedVideoPlacement;
using Corvans::Entities::LevelMapPoint;
using MenuTests::MenuWorld;
using Plovex::Common::ToolBox;

namespace {
// The map after its loading, the opening camera sweep done.
void OpenMap(MenuWorld& w, const std::string& save) {
  w.ReturningPlayer(save);
  w.Open("Menu");
  w.Fetched();
  w.Seconds(1.6f);
}

std::string Look(MenuWorld& w, int level) {
  const std::string p = "[SCENE]/Points/P" + std::to_string(level) + "/";
  std::string out;
  for (const char* s : {"Completed", "Uncompleted", "NextLevel", "Locked", "Selected"})
    if (w.Get(p + s).ActiveSelf()) out += std::string(out.empty() ? "" : "+") + s;
  return out;
}

bool Tappable(MenuWorld& w, int level) {
  return w.Get("[SCENE]/Points/P" + std::to_string(level)).GetComponent<Engine::Collider>()->Enabled();
}

std::string CardName(MenuWorld& w) {
  return w.Get<Engine::UI::Text>("Canvas/Card/Name").GetText();
}
bool Interactable(MenuWorld& w, const std::string& button) {
  return w.Get<Engine::UI::Button>("Canvas/Card/" + button).Interactable;
}
// Taps the point on the map, through the scroll panel that covers it.
void TapPoint(MenuWorld& w, int level) {
  w.Tap(w.ScreenOf("[SCENE]/Points/P" + std::to_string(level)));
}
}  // namespace

// A new player goes straight into the tutorial level once the menu has loaded, from either menu;
// with the map asked for on a first launch, or without the tutorial's scene, the map shows.
TEST(MapController, ANewPlayerIsTakenIntoTheTutorialLevel) {
  for (const std::string menu : {"Menu", "MenuStrip"}) {
    MenuWorld w;
    w.Open(menu);
    EXPECT_TRUE(w.Active("Canvas/LoadingScreen"));
    w.Fetched();
    ASSERT_TRUE(w.FramesUntil([&] { return w.SceneName() == "Tutorial"; }, 300)) << menu;
    EXPECT_EQ(w.Data().CurrentLevel(), 0) << "the level scene loaded the saved progress";
  }
  {
    MenuWorld w;
    w.engine.Assets().Write(
        "configs/GameSettings.json",
        R"({"type": "Corvans.Configs.GameSettings", "PathSaves": "/save", "FTUEShowMap": true})");
    w.Open("Menu");
    w.Fetched();
    w.engine.Frames(5);
    EXPECT_EQ(w.SceneName(), "Menu");
    EXPECT_FALSE(w.Active("Canvas/LoadingScreen"));
  }
  for (const std::string menu : {"Menu", "MenuStrip"}) {
    MenuWorld w;
    w.engine.Assets().Write("configs/levels/Level_0.json",
                            R"({"type": "ConfigLevel", "SceneName": "Nowhere"})");
    TestSupport::LogCapture log;
    w.Open(menu);
    w.Fetched();
    w.engine.Frames(5);
    EXPECT_EQ(w.SceneName(), menu);
    EXPECT_FALSE(w.Active("Canvas/LoadingScreen")) << menu << ": uncovered, not stuck under the cover";
    EXPECT_TRUE(log.Contains("The scene Nowhere of level 0 is not in this build"));
    if (menu == "Menu") {
      EXPECT_TRUE(w.Active("Canvas/Card/Unavailable")) << "the card says why";
    }
  }
}

// Back from the tutorial (level 1 opened and current): level 1 is the selected, newest point,
// the others are locked and cannot be tapped, and Play opens level 1's scene.
TEST(MapController, AfterTheTutorialLevelOneIsSelectedAndPlayOpensItsScene) {
  MenuWorld w;
  OpenMap(w, MenuWorld::Save({true, false}, 1));
  EXPECT_FALSE(w.Active("Canvas/LoadingScreen"));
  EXPECT_EQ(Look(w, 1), "NextLevel+Selected");
  for (int level = 2; level <= 5; ++level) {
    EXPECT_EQ(Look(w, level), "Locked") << level;
    EXPECT_FALSE(Tappable(w, level)) << level;
  }
  EXPECT_TRUE(Tappable(w, 1));
  EXPECT_EQ(w.Get<Engine::TextMesh>("[SCENE]/Points/P3/Number").GetText(), "3");
  EXPECT_EQ(CardName(w), "Missions.L1");
  EXPECT_EQ(w.Get<Engine::UI::Text>("Canvas/Card/Play/Label").GetText(), "Menu.Play");
  EXPECT_FALSE(w.Active("Canvas/Card/Replay"));
  for (int k = 0; k < 4; ++k)
    EXPECT_FALSE(w.Active("[SCENE]/Roads/Road " + std::to_string(k)));

  ASSERT_TRUE(w.TapButton("Canvas/Card/Play"));
  EXPECT_EQ(w.SceneName(), "Mission_A");
  EXPECT_EQ(w.Data().CurrentLevel(), 1);
}

// With levels 1 and 2 completed and the night level 3 the newest: taps on the map choose opened
// points only; an earlier level offers a replay, the night level shows its type and why it
// cannot be played yet; the roads lead up to the newest point, the last one animated.
TEST(MapController, TapsChooseOnlyOpenedPointsAndTheCardFollows) {
  MenuWorld w;
  OpenMap(w, MenuWorld::Save({true, true, true, false}, 3));
  EXPECT_EQ(Look(w, 1), "Completed");
  EXPECT_EQ(Look(w, 2), "Completed");
  EXPECT_EQ(Look(w, 3), "NextLevel+Selected");
  EXPECT_EQ(Look(w, 4), "Locked");
  EXPECT_EQ(w.Get<Engine::SpriteRenderer>("[SCENE]/Points/P3/TypeIcon").Sprite->Shape,
            Engine::UI::SpriteShape::Moon);
  EXPECT_EQ(w.Get<Engine::SpriteRenderer>("[SCENE]/Points/P5/TypeIcon").Sprite->Shape,
            Engine::UI::SpriteShape::Helicopter);
  EXPECT_EQ(w.Get<Engine::UI::Text>("Canvas/Card/Unavailable").GetText(), "Menu.NightNotReady");
  EXPECT_FALSE(Interactable(w, "Play"));

  TapPoint(w, 2);
  EXPECT_EQ(Look(w, 2), "Completed+Selected");
  EXPECT_EQ(Look(w, 3), "NextLevel");
  EXPECT_EQ(CardName(w), "Missions.L2");
  EXPECT_TRUE(w.Active("Canvas/Card/Replay"));
  EXPECT_FALSE(w.Active("Canvas/Card/Play"));
  EXPECT_TRUE(w.Active("Canvas/Card/Stars"));
  EXPECT_FALSE(w.Active("Canvas/Card/Unavailable"));

  TapPoint(w, 4);  // locked
  EXPECT_EQ(ToolBox::Get<Corvans::Controllers::MapController>()->NextLoadLevel(), 2);
  EXPECT_EQ(Look(w, 2), "Completed+Selected");

  TapPoint(w, 3);
  EXPECT_TRUE(w.Active("Canvas/Card/Play")) << "a night level is not replayed through the offer";
  EXPECT_FALSE(Interactable(w, "Play"));
  EXPECT_EQ(w.Get<Engine::UI::Image>("Canvas/Card/TypeIcon").Sprite->Shape, Engine::UI::SpriteShape::Moon);
  w.TapButton("Canvas/Card/Play");
  w.engine.Frames(2);
  EXPECT_EQ(w.SceneName(), "Menu") << "nothing opens, nothing is marked completed";
  EXPECT_FALSE(w.Data().Levels()[3].Completed);

  EXPECT_TRUE(w.Active("[SCENE]/Roads/Road 0"));
  EXPECT_TRUE(w.Active("[SCENE]/Roads/Road 1"));
  EXPECT_FALSE(w.Active("[SCENE]/Roads/Road 2"));
  // Road 1 leads to the newest point: its blocks are punched in turn, round after round.
  auto scaleOf = [&](int block) {
    return w.Get("[SCENE]/Roads/Road 1/B" + std::to_string(block)).GetTransform().LocalScale().x;
  };
  bool punched0 = false, punched1 = false;
  for (int f = 0; f < 120; ++f) {
    w.engine.Frames(1);
    punched0 = punched0 || scaleOf(0) > 1.01f;
    punched1 = punched1 || scaleOf(1) > 1.01f;
  }
  EXPECT_TRUE(punched0 && punched1);
  EXPECT_FLOAT_EQ(w.Get("[SCENE]/Roads/Road 0/B0").GetTransform().LocalScale().x, 1.0f) << "older roads rest";
}

// Replaying a completed level passes through the restart offer and opens its scene; the level's
// end (TryIncrementLevel) puts the newest level back as the current one, and the map shows it.
// A level left on an earlier one keeps the later ones open; the level in progress continues
// without an offer.
TEST(MapController, ReplaysPassTheRestartOfferAndTheNewestLevelStaysOpen) {
  {
    MenuWorld w;
    OpenMap(w, MenuWorld::Save({true, true, true, true, false}, 4));
    TapPoint(w, 1);
    ASSERT_TRUE(w.TapButton("Canvas/Card/Replay"));
    EXPECT_EQ(w.SceneName(), "Mission_A");
    EXPECT_EQ(w.Data().CurrentLevel(), 1);
    w.Data().TryIncrementLevel(true);
    w.Data().Save();
    EXPECT_EQ(w.Data().CurrentLevel(), 4);
    EXPECT_TRUE(w.Data().Levels()[1].Completed);
    w.Open("Menu");
    w.Fetched();
    EXPECT_EQ(Look(w, 4), "NextLevel+Selected");
    EXPECT_EQ(Look(w, 1), "Completed");
  }
  {
    MenuWorld w;  // given up on a replay of level 1: CurrentLevel stayed there
    OpenMap(w, MenuWorld::Save({true, true, true, true, false}, 1));
    EXPECT_EQ(Look(w, 1), "Completed+Selected");
    EXPECT_EQ(Look(w, 4), "NextLevel");
    EXPECT_TRUE(Tappable(w, 4));
    TapPoint(w, 4);
    EXPECT_TRUE(w.Active("Canvas/Card/Play"));
    ASSERT_TRUE(w.TapButton("Canvas/Card/Play"));
    EXPECT_EQ(w.SceneName(), "Mission_B");
    EXPECT_EQ(w.Data().CurrentLevel(), 4);
  }
  {
    MenuWorld w;
    OpenMap(w, MenuWorld::Save({true, true, true, true, false}, 4,
                               R"({"LevelIndex": 2, "EnemyBases": [{"Index": 0, "Completed": true}]})"));
    TapPoint(w, 2);
    EXPECT_TRUE(w.Active("Canvas/Card/Play")) << "the level in progress resumes";
    EXPECT_EQ(w.Get<Engine::UI::Text>("Canvas/Card/Play/Label").GetText(), "UI.Continue");
    ASSERT_TRUE(w.TapButton("Canvas/Card/Play"));
    EXPECT_EQ(w.SceneName(), "Mission_A");
  }
}
