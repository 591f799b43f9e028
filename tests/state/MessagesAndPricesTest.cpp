/*
 * Covers two small helpers: the text codes that analytics uses for price types, and the sending of
 * a message. The message test puts a listener on the shared signal bus and checks what arrives
 * there, so it depends on the signal being delivered during the call.
 */
#include <gtest/gtest.h>

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "state/configs/ConfigMessages.h"
#include "state/configs/PriceType.h"

using Corvans::Data::PriceTools;
using Corvans::Data::PriceType;

TEST(PriceTools, AnalyticsCodes) {
  // Values are given as plain numbers to fix the link between number and code. 6 and 99 both end
  // as "unknown", so a value without a code still gives a usable string.
  struct Case {
    int value;
    const char* code;
  } cases[] = {{0, "coins"}, {1, "gems"}, {2, "rewarded_video"}, {4, "free"}, {5, "action"}, {6, "unknown"}, {99, "unknown"}};
  for (const Case& c : cases) EXPECT_EQ(PriceTools::ToStringCode(static_cast<PriceType>(c.value)), c.code) << c.value;
}

TEST(ConfigMessages, SendMessageAsksThePanelWithTheCommonShowTime) {
  struct Panel : Plovex::Common::IReceive<Corvans::SignalUIShowMessage> {
    std::vector<Corvans::SignalUIShowMessage> shown;
    void HandleSignal(const Corvans::SignalUIShowMessage& s) override { shown.push_back(s); }
  } panel;
  Plovex::Common::ToolBox::Signals().Add(panel);
  Corvans::Configs::ConfigMessages messages;
  messages.CommonShowTime = 2.5f;
  messages.SendMessage("Messages.NiceWork");
  ASSERT_EQ(panel.shown.size(), 1u);
  EXPECT_FLOAT_EQ(panel.shown[0].ShowTime, 2.5f);
  EXPECT_EQ(panel.shown[0].Message, "Messages.NiceWork");
  EXPECT_FALSE(panel.shown[0].Localized);
  // The bus is shared and the panel is a local object, so it must be taken off before it goes out
  // of scope.
  Plovex::Common::ToolBox::Signals().Remove(panel);
}
