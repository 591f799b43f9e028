// Every night and helicopter layout of the level order plays: its jails free their hostages
// into the commander's queue and its finish zone wins; its target bases hold buildings and
// soldiers that fall to the helicopter's fire and complete.
#include <gtest/gtest.h>

#include "battle/bases/EnemyBaseSimple.h"
#include "battle/bases/EntityBuilding.h"
#include "battle/entities/EntityJail.h"
#include "modes/helicopter/GameControllerHelicopter.h"
#include "engine/ui/Text.h"
#include "tests/modes/BonusWorld.h"

namespace ModesTests {
namespace {

using Engine::SceneObject;

// `level` is the level the save stands on and `index` the layout expected to open for it. The
// index counts from 0 while the scene's objects count from 1, so index 0 is "Level 1".
struct Layout {
  int level;
  const char* scene;
  int index;
};
// The first level of the order that plays each layout.
constexpr Layout kNight[] = {{5, "Night_01", 0}, {11, "Night_01", 1}, {16, "Night_01", 2},
                             {22, "Night_02", 0}, {28, "Night_02", 1}, {33, "Night_02", 2}};
// Keep level and index in step with the game's level order: the tests compare the opened layout
// with the index and fail if they drift apart.
constexpr Layout kHelicopter[] = {{8, "Helicopter_01", 0}, {17, "Helicopter_01", 1}, {25, "Helicopter_01", 2}};

TEST(BonusLayouts, EveryNightLayoutFreesItsHostagesAndFinishes) {
  for (const Layout& l : kNight) {
    SCOPED_TRACE(l.scene + std::string(" layout ") + std::to_string(l.index));
    BonusWorld w;
    // The save must be in place before the scene opens, since the level it names decides which
    // layout is played.
    w.Save(SaveOnLevel(l.level));
    w.Open(l.scene);
    auto& night = w.Get<Corvans::Controllers::GameControllerNight>("GameController");
    // The preview has to end first; the wait gives up after 900 frames.
    ASSERT_TRUE(w.FramesUntil([&] { return night.PreviewFinished(); }, 900));
    const std::string root = "[SCENE]/Level " + std::to_string(l.index + 1);
    ASSERT_EQ(night.Level(), &w.Find(root));
    // With the soldiers inactive, the result depends on the jails and the finish zone and not on a
    // fight.
    w.Find(root + "/Soldiers").SetActive(false);
    SceneObject& commander = night.Commander()->Owner();
    SceneObject& jails = w.Find(root + "/Jails");
    // A layout without jails would skip the loop and pass without freeing anyone.
    ASSERT_GE(jails.ChildCount(), 1u);
    size_t freed = 0;
    for (size_t j = 0; j < jails.ChildCount(); ++j) {
      SceneObject& jail = *jails.Child(j);
      // A running total over the jails: with 2 and then 3 hostages the queue must hold 2, then 5,
      // so those freed earlier must still be following.
      freed += jail.GetComponent<Corvans::Entities::EntityJail>()->Hostages.size();
      // The commander is placed, not steered: first at the exit point for two frames, then at the
      // door, where he stays while it opens.
      commander.GetTransform().SetPosition(jail.Find("exit point")->GetTransform().Position());
      w.Frames(2);
      commander.GetTransform().SetPosition(jail.Find("door")->GetTransform().Position());
      w.Frames(75);  // the door slides down for a second before the hostages come out
      EXPECT_EQ(night.Commander()->Followers.size(), freed) << jail.Name();
    }
    EXPECT_EQ(night.HostageCount(), static_cast<int>(freed));
    // The panel must show all hostages as freed, such as "5/5" for five.
    EXPECT_NE(w.Find("BonusInterface/HostagesPanel/Text").GetComponent<Engine::UI::Text>()->GetText().find(
                  std::to_string(freed) + "/" + std::to_string(freed)),
              std::string::npos);
    // Moved only now, after every jail has been emptied, so the win is checked with all the
    // hostages in the queue.
    commander.GetTransform().SetPosition(w.Find(root + "/FinishZone").GetTransform().Position());
    w.Frames(2);
    EXPECT_TRUE(night.LevelComplete());
  }
}

TEST(BonusLayouts, EveryHelicopterLayoutsBasesFallAndComplete) {
  for (const Layout& l : kHelicopter) {
    SCOPED_TRACE(std::string("layout ") + std::to_string(l.index));
    BonusWorld w;
    w.Save(SaveOnLevel(l.level));
    w.Open(l.scene);
    auto& heli = w.Get<Corvans::Controllers::GameControllerHelicopter>("GameController");
    ASSERT_TRUE(w.FramesUntil([&] { return heli.PreviewFinished(); }, 900));
    ASSERT_EQ(heli.Level(), &w.Find("[SCENE]/Level " + std::to_string(l.index + 1)));
    ASSERT_EQ(heli.BaseCount(), 3u);
    // Bases are destroyed in order, and each pass relies on the earlier ones having been counted.
    for (size_t i = 0; i < heli.BaseCount(); ++i) {
      Corvans::Entities::EnemyBaseSimple& base = *heli.Base(i);
      EXPECT_EQ(base.BaseIndex, static_cast<int>(i));
      // Both lists must be filled, or the attacks below would hit nothing and the checks between
      // them would mean little.
      ASSERT_FALSE(base.Buildings.empty());
      ASSERT_FALSE(base.Soldiers.empty());
      for (const auto& s : base.Soldiers) EXPECT_EQ(s->Attack, 0) << "target bases' soldiers deal no damage";
      for (const auto& b : base.Buildings) b->BulletAttack(1e6f, 999);
      // Razing the buildings alone must not complete a base while its soldiers live.
      EXPECT_FALSE(base.Completed());
      for (const auto& s : base.Soldiers) s->BulletAttack(1e6f, 999);
      // Completion is read after a frame has run, which gives the base an update in which to
      // notice its losses.
      w.Frames(1);
      EXPECT_TRUE(base.Completed());
      // The count rises by one per base: 1 after base 0, 3 after base 2.
      EXPECT_EQ(heli.DestroyedBases(), static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(heli.SectorClear);
  }
}

}  // namespace
}  // namespace ModesTests
