/*
 * Starts a level in a UIWorld, adds the offer dialog to the scene, gathers the Term of each
 * UILocalize label found under the scene's roots together with a fixed list of keys, and asks the
 * localization table for each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "platform/localization/Localization.h"
#include "tests/ui/UIWorld.h"
#include "ui/common/UILocalize.h"

using namespace UITests;

// Every text the level interface shows through the localization table has an English entry:
// the authored labels of both interface templates and the keys the code looks up.
TEST(Texts, EveryKeyShownHasAnEnglishText) {
  UIWorld w;
  w.Play();
  // The dialog has to join the scene before the roots are walked, or its labels would be missed.
  Engine::Instantiate(*w.engine.Rt().Assets().LoadTemplate("ui/DialogRVOffer.json"));
  std::vector<std::string> keys = {"GameScreen.Wave",
                                   "ENEMY BASE",
                                   "GameScreen.Progress",
                                   "GameScreen.Ranks",
                                   "BonusItems.Aid",
                                   "BonusItems.Grenade",
                                   "BonusItems.Air",
                                   "DialogStartBonus.Helicopter.Title",
                                   "DialogStartBonus.Helicopter.Body",
                                   "DialogStartBonus.Night.Title",
                                   "DialogStartBonus.Night.Body"};
  std::vector<Corvans::UI::UILocalize*> labels;
  for (size_t i = 0; i < w.engine.Rt().ActiveScene().RootCount(); ++i)
    w.engine.Rt().ActiveScene().Root(i)->GetComponentsInChildren(labels, true);
  // Without a floor on the count, a scan that found no labels would leave just the eleven literal
  // keys and could still pass.
  ASSERT_GT(labels.size(), 20u);
  for (auto* label : labels)
    keys.push_back(label->Term);
  for (const std::string& key : keys)
    EXPECT_TRUE(Platform::Localization::HasTerm(key)) << key;
}
