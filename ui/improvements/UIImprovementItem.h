#pragma once
// One card of the improvements dialog: the improvement's icon, name, level and what it does,
// with the button that takes it, or the offer button that takes it through a reward offer
// (and lowers the enemies' difficulty).
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/improvements/ViewImprovement.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::UI {

class UIImprovementItem : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> ImageLogo;
  Engine::Ref<Engine::UI::Text> TextName;
  Engine::Ref<Engine::UI::Text> TextAddValue;
  Engine::Ref<Engine::UI::Text> TextInfo;  // what the improvement does
  Engine::Ref<Engine::UI::Image> Values;
  Engine::Ref<Engine::SceneObject> IndicatorNew;
  // Tinted ActiveAbilityColors[i] on an active ability's card, white on the others.
  std::vector<Engine::Ref<Engine::UI::Image>> ActiveAbilitySprites;
  std::vector<Engine::Color> ActiveAbilityColors;
  Engine::Ref<Engine::UI::Button> ButtonGetFree;
  Engine::Ref<Engine::UI::Button> ButtonGetVideoAd;
  bool EnableButtons = true;
  ViewImprovement Improvement;

  static void Describe(Engine::TypeBuilder<UIImprovementItem>& t);
  void Awake() override;

  // `free`: the take button, else the offer button; `forOneReward`: neither.
  void SetImprovement(const ViewImprovement& improvement, bool free, bool forOneReward, bool aidKitTutorial);
  void OnClickGetFree();
  void OnClickGetVideoAd();
  bool AidKitTutorial() const { return aidKitTutorial; }

 private:
  bool aidKitTutorial = false;
  bool acceptReported = false;  // the offer's first tap of this showing was reported
};

}  // namespace Corvans::UI
