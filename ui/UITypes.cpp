#include "ui/UITypes.h"

#include "engine/data/TypeOf.h"
#include "services/ServicesTypes.h"
#include "state/StateTypes.h"
#include "ui/common/UICommonItem.h"
#include "ui/common/UIMoneyPanel.h"
#include "ui/menu/LevelMapPoint.h"
#include "ui/menu/MapController.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/UICameraScroll.h"
#include "ui/menu/UISelectedLevelPanel.h"
#include "ui/menu/UISoundSwitch.h"

namespace Corvans {

void RegisterUITypes() {
  RegisterStateTypes();
  RegisterServicesTypes();
  Engine::TypeOf<UI::UICommonItem>();
  Engine::TypeOf<UI::UIMoneyPanel>();
  Engine::TypeOf<Controllers::MenuController>();
  Engine::TypeOf<Controllers::MapController>();
  Engine::TypeOf<Entities::LevelMapPoint>();
  Engine::TypeOf<UI::UICameraScroll>();
  Engine::TypeOf<UI::UISelectedLevelPanel>();
  Engine::TypeOf<UI::UISoundSwitch>();
}

}  // namespace Corvans
