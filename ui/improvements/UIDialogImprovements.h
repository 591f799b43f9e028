#pragma once
// The improvements dialog, opened at a level's start and after each captured base: up to
// three improvements drawn once per opening (WeightChancesAbilitiesAlgorithm). The player
// takes them one by one; what is taken goes into the level in progress and the squad picks
// it up when the dialog closes. After the first one the continue button appears (a second
// later, in real time); of an offer of two, the second is taken through a reward offer.
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/scene/Ref.h"
#include "services/analytics/RewardedVideoPlacement.h"
#include "ui/improvements/ViewImprovement.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Corvans::UI {

class UIImprovementItem;

class UIDialogImprovements : public Plovex::Controllers::SignalReceiver,
                             public Plovex::Common::IReceive<SignalUIChoiceImprovement> {
 public:
  static constexpr float kContinueDelay = 1.0f;  // seconds of real time after the first take

  std::vector<Engine::Ref<UIImprovementItem>> Items;  // at least three cards
  Engine::Ref<Engine::UI::Button> ButtonContinue;
  std::vector<Engine::Ref<Engine::SceneObject>> TutorialObjects;

  // Improvements taken and extra offers reported since the dialog opened.
  static int SelectImprovementCounter;
  static int OfferCounter;

  static void Describe(Engine::TypeBuilder<UIDialogImprovements>& t);
  void OnEnabled() override;
  void OnDisabled() override;
  void HandleSignal(const SignalUIChoiceImprovement& signal) override;

  void Refresh();
  void OnClickContinue();
  // The reward-offer placement of the extra offer being shown (by OfferCounter).
  static Controllers::RewardedVideoPlacement OfferPlacement();

  const std::vector<ViewImprovement>& AvailableItems() const { return availableItems; }
  int MaxSelectNumber() const { return maxSelectNumber; }

 private:
  void WriteIntoLevelState(const ViewImprovement& improvement);

  std::vector<ViewImprovement> availableItems;
  int maxSelectNumber = 0;
  bool doubleOffer = false;
};

}  // namespace Corvans::UI
