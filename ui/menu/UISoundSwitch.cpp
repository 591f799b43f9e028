/*
 * Keeps no copy of the setting: the label and each click read it from the stored user settings, so
 * a change made elsewhere is respected by the next click.
 */
#include "ui/menu/UISoundSwitch.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Text.h"
#include "state/data/DataUserSettings.h"
#include "ui/menu/MenuHelpers.h"

namespace Corvans::UI {

void UISoundSwitch::Describe(Engine::TypeBuilder<UISoundSwitch>& t) {
  t.Field("Label", &UISoundSwitch::Label)
      .Field("TextOn", &UISoundSwitch::TextOn)
      .Field("TextOff", &UISoundSwitch::TextOff)
      .Method("OnClickSound", &UISoundSwitch::OnClickSound);
}

void UISoundSwitch::Start() {
  ShowState();
}

// The fallback must match the one in OnClickSound, or label and click would disagree while nothing
// is stored.
void UISoundSwitch::ShowState() {
  const bool on = Data::DataUserSettings::GetBool(Data::DataUserSettings::SOUND, true);
  SetText(Label, Localized(on ? TextOn : TextOff));
}

void UISoundSwitch::OnClickSound() {
  const bool on = Data::DataUserSettings::GetBool(Data::DataUserSettings::SOUND, true);
  Data::DataUserSettings::SetBool(Data::DataUserSettings::SOUND, !on);
  // Sent after the store, so a listener that reads the setting gets the new value.
  Plovex::Common::ToolBox::Signals().Send(Data::SignalUserSettingsChanged{});
  ShowState();
  // After the change: switching on is heard, switching off is not.
  PlayUiClick();
}

}  // namespace Corvans::UI
