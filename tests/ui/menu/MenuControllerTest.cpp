#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/ads/AdService.h"
#include "tests/ui/menu/MenuWorld.h"
#include "ui/common/UIItems.h"
#include "ui/menu/MenuController.h"

using Corvans::Controllers::AdService;
using Corvans::Controllers::MenuController;
using Corvans::Controllers::RewardedVideoPlacement;
using Engine::UI::SpriteShape;
using MenuTests::MenuWorld;
using Plovex::Common::ToolBox;

namespace {
void OpenStrip(MenuWorld& w, const std::string& save) {
  w.ReturningPlayer(save);
  w.Open("MenuStrip");
  w.Fetched();
  w.engine.Frames(1);
}

MenuController& Menu() {
  return *Engine::FindObject("[SETUP]")->GetComponent<MenuController>();
}
float CameraX() {
  return Engine::Camera::Main()->GetTransform().Position().x;
}

// The shapes of the reward icons shown, in order.
std::vector<SpriteShape> Rewards(MenuWorld& w) {
  std::vector<SpriteShape> out;
  Engine::SceneObject& panel = w.Get("Canvas/Bottom/Rewards");
  for (size_t i = 0; i < panel.ChildCount(); ++i)
    if (panel.Child(i)->IsLive())
      if (auto* item = panel.Child(i)->GetComponent<Corvans::UI::UICommonItem>())
        out.push_back(item->Icon->Sprite->Shape);
  return out;
}
}  // namespace

// The arrows step through the opened levels only: the camera slides to the level's point,
// the left arrow hides on level 1 and the right one on the newest level, and nothing is saved
// until a level starts.
TEST(MenuController, ArrowsStepThroughTheOpenedLevelsWithoutSaving) {
  MenuWorld w;
  OpenStrip(w, MenuWorld::Save({true, true, true, false}, 3));
  const std::string saved = w.data.Read("save_DataGameState3.json");
  w.Seconds(0.6f);
  EXPECT_FLOAT_EQ(CameraX(), 20);
  EXPECT_TRUE(w.Active("Canvas/Left"));
  EXPECT_FALSE(w.Active("Canvas/Right"));

  ASSERT_TRUE(w.TapButton("Canvas/Left"));
  EXPECT_EQ(w.Data().CurrentLevel(), 2);
  w.Seconds(0.6f);
  EXPECT_FLOAT_EQ(CameraX(), 10);
  EXPECT_TRUE(w.Active("Canvas/Right"));
  ASSERT_TRUE(w.TapButton("Canvas/Left"));
  EXPECT_EQ(w.Data().CurrentLevel(), 1);
  EXPECT_FALSE(w.Active("Canvas/Left"));
  Menu().OnClickLeft();
  EXPECT_EQ(w.Data().CurrentLevel(), 1) << "never before level 1";
  EXPECT_EQ(w.data.Read("save_DataGameState3.json"), saved);

  // A long jump starts half a step before the target.
  w.Seconds(0.6f);
  EXPECT_FLOAT_EQ(CameraX(), 0);
  Menu().OnClickLeftRight(2);
  w.engine.Frames(1);
  EXPECT_LT(CameraX(), 20);
  EXPECT_GE(CameraX(), 15);
  Menu().OnClickRight();
  EXPECT_EQ(w.Data().CurrentLevel(), 3) << "never past the newest level";
  EXPECT_FALSE(w.Active("Canvas/Right"));
}

// What the strip shows follows the selected level's type and progress: the night level turns
// the light to the night settings and gives one diamond (and cannot be played in this build);
// an uncompleted mission gives coins, a diamond and the ability that opens with it; a completed
// one shows its stars and gives coins only.
TEST(MenuController, TheLightAndTheRewardsFollowTheSelectedLevel) {
  MenuWorld w;
  OpenStrip(w, MenuWorld::Save({true, true, false, false}, 3));
  Engine::Light& light = w.Get<Engine::Light>("Light");
  w.Seconds(0.6f);
  EXPECT_NEAR(light.Intensity, 0.3f, 1e-4f);
  EXPECT_NEAR(light.LightColor.b, 0x80 / 255.0f, 1e-3f);
  EXPECT_EQ(Rewards(w), std::vector<SpriteShape>{SpriteShape::Diamond});
  EXPECT_EQ(w.Get<Engine::UI::Text>("Canvas/Bottom/Name").GetText(), "Missions.L3");
  EXPECT_FALSE(w.Get<Engine::UI::Button>("Canvas/Bottom/Play").Interactable);
  EXPECT_EQ(w.Get<Engine::UI::Text>("Canvas/Bottom/Unavailable").GetText(), "Menu.NightNotReady");

  Menu().OnClickLeft();
  w.Seconds(0.6f);
  EXPECT_NEAR(light.Intensity, 0.9f, 1e-4f);
  EXPECT_EQ(Rewards(w),
            (std::vector<SpriteShape>{SpriteShape::Coin, SpriteShape::Diamond, SpriteShape::Circle}))
      << "the active ability that opens with the fourth level, not the passive one";
  EXPECT_FALSE(w.Active("Canvas/Bottom/Stars"));
  EXPECT_TRUE(w.Get<Engine::UI::Button>("Canvas/Bottom/Play").Interactable);
  EXPECT_FALSE(w.Active("Canvas/Bottom/Unavailable"));

  Menu().OnClickLeft();
  w.engine.Frames(1);
  EXPECT_EQ(Rewards(w), std::vector<SpriteShape>{SpriteShape::Coin});
  EXPECT_TRUE(w.Active("Canvas/Bottom/Stars"));
}

// Play opens the selected level's scene by its name: an earlier level through the restart
// offer, the newest one at once; the selection made with the arrows is saved when it starts.
TEST(MenuController, PlayOpensTheSelectedLevelAndAnEarlierOneThroughTheRestartOffer) {
  for (const bool earlier : {true, false}) {
    MenuWorld w;
    OpenStrip(w, MenuWorld::Save({true, true, false}, 2));
    if (earlier) {
      ASSERT_TRUE(w.TapButton("Canvas/Left"));
    }
    ASSERT_TRUE(w.TapButton("Canvas/Bottom/Play"));
    EXPECT_EQ(ToolBox::Get<AdService>()->Placement(),
              earlier ? RewardedVideoPlacement::RESTART_LEVEL : RewardedVideoPlacement::NONE);
    EXPECT_TRUE(w.Active("Canvas/LoadingScreen"));
    ASSERT_TRUE(w.FramesUntil([&] { return w.SceneName() == "Mission_A"; }, 300));
    EXPECT_EQ(w.Data().CurrentLevel(), earlier ? 1 : 2);
  }
}

// The menu's hints come one at a time, in the order bonus level, home base, daily missions
// reward; the bonus-level hint is used up the moment it shows; the missions button then comes
// to the top of its row with the second hint above it, and the missions signal puts it away.
TEST(MenuController, TheHintsComeInOrderOneAtATime) {
  struct Case {
    bool bonusDone, baseDone, missionsDone;
    const char* shown;
  } cases[] = {
      {false, false, false, "Bonus"},
      {true, false, false, "Base"},
      {true, true, false, "Missions"},
      {true, true, true, ""},
  };
  for (const Case& c : cases) {
    MenuWorld w;
    w.engine.Assets().Write("configs/GameSettings.json",
                            R"({"type": "Corvans.Configs.GameSettings", "PathSaves": "/save",
      "defaultRemoteConfig": {"TutorialStartFirstBonusLevel": true}})");
    std::string tutorial =
        std::string(R"({"CompletedStartBonusLevelTutorial": )") + (c.bonusDone ? "true" : "false") +
        R"(, "CompletedUpgradeBaseTutorial": )" + (c.baseDone ? "true" : "false") +
        R"(, "CompletedGetDailyMissionsRewardTutorial": )" + (c.missionsDone ? "true" : "false") + "}";
    std::string save = MenuWorld::Save({true, false}, 1);
    save.insert(save.size() - 1, R"(, "TutorialState": )" + tutorial);
    OpenStrip(w, save);
    const std::string shown = w.Active("Canvas/Hints/Bonus")         ? "Bonus"
                              : w.Active("Canvas/Hints/Base")        ? "Base"
                              : w.Active("Canvas/Hud/MissionsHint0") ? "Missions"
                                                                     : "";
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(
        w.Active("Canvas/Hints/Bonus") + w.Active("Canvas/Hints/Base") + w.Active("Canvas/Hud/MissionsHint0"),
        shown.empty() ? 0 : 1);
    if (shown == "Bonus") {
      EXPECT_TRUE(w.Data().TutorialState().CompletedStartBonusLevelTutorial);
      EXPECT_FALSE(w.Active("Canvas/Hud/Base"));
    }
    if (shown == "Bonus" || shown == "Base") {
      EXPECT_FALSE(w.Active("Canvas/Hud/Skins"));
    }
    if (shown == "Missions") {
      Engine::SceneObject& hud = w.Get("Canvas/Hud");
      EXPECT_EQ(hud.Child(hud.ChildCount() - 1)->Name(), "MissionsHint1");
      EXPECT_EQ(hud.Child(hud.ChildCount() - 2)->Name(), "Missions");
      ToolBox::Signals().Send(Corvans::UI::SignalUIOnClickMissions{});
      EXPECT_FALSE(w.Active("Canvas/Hud/MissionsHint0"));
      EXPECT_FALSE(w.Active("Canvas/Hud/MissionsHint1"));
      EXPECT_TRUE(w.Data().TutorialState().CompletedGetDailyMissionsRewardTutorial);
    }
  }
}
