/*
 * Builds a canvas with one switch from inline scene data, then taps it twice and reads back the
 * outcome in the preferences, on the signal bus and in the label. SettingsListener stands on the
 * bus as a plain receiver that counts what it hears. The data folder is set before the preferences
 * are read, and the types are registered before the scene that names them is loaded.
 */
#include <gtest/gtest.h>

#include "core/registry/ToolBox.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalsMenu.h"
#include "engine/ui/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/engine/ui/UIFixture.h"
#include "ui/UITypes.h"

namespace {
struct SettingsListener : Plovex::Common::IReceive<Corvans::Data::SignalUserSettingsChanged> {
  int heard = 0;
  void HandleSignal(const Corvans::Data::SignalUserSettingsChanged&) override { ++heard; }
};
}  // namespace

// The menu's sound switch, tapped through the same event path a mouse takes: the stored setting
// flips, the listeners hear of it and the label follows; a second tap turns it back on.
TEST(MenuSoundSwitch, ATapFlipsTheStoredSettingTellsTheListenersAndRelabels) {
  TestSupport::TempDir data;
  Platform::DataFolder::SetPath(data.Path());
  Platform::Preferences::Reload();
  Corvans::RegisterUITypes();
  UITests::UIFixture f;
  // OnClick finds its handler by path, component and method name, so a rename in UISoundSwitch
  // shows up here only when the test runs.
  f.engine.LoadScene(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "Sound", "components": [{"type": "RectTransform", "SizeDelta": [200, 60]}, {"type": "Image"},
        {"type": "UISoundSwitch", "Label": "Canvas/Sound/Label", "TextOn": "Sound: On", "TextOff": "Sound: Off"},
        {"type": "Button", "OnClick": [{"target": "Canvas/Sound", "component": "UISoundSwitch", "method": "OnClickSound"}]}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "RaycastTarget": false}]}]}]}]})");
  SettingsListener listener;
  Plovex::Common::ToolBox::Signals().Add(listener);
  f.engine.Frames(1);
  auto& label = f.Get<Engine::UI::Text>("Canvas/Sound/Label");
  // Nothing has been stored yet, so this also pins the default: sound is on.
  EXPECT_EQ(label.GetText(), "Sound: On");

  f.Events().Tap(f.Center("Canvas/Sound"));
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(Platform::Preferences::GetInt("user_settings_sound", -1), 0);
  EXPECT_EQ(listener.heard, 1);
  EXPECT_EQ(label.GetText(), "Sound: Off");

  f.Events().Tap(f.Center("Canvas/Sound"));
  EXPECT_EQ(Platform::Preferences::GetInt("user_settings_sound", -1), 1);
  EXPECT_EQ(label.GetText(), "Sound: On");
  // The listener is a local, so it leaves the bus before its storage goes.
  Plovex::Common::ToolBox::Signals().Remove(listener);
}
