#include <gtest/gtest.h>

#include "core/signals/SignalsMenu.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "tests/ui/UIWorld.h"
#include "ui/level/UIMessagePanel.h"

using namespace UITests;
using Corvans::SignalUIShowMessage;

namespace {
struct Panel {
  UIWorld& w;
  bool Up() { return w.Get<Engine::Animator>("MessagePanel").GetBool("show"); }
  std::string Text() { return w.TextOf("MessagePanel/Text"); }
  // Seconds until the panel's "show" flag is `up`, measured in frames; -1 after `limit`.
  float Until(bool up, float limit = 20) {
    for (int f = 0; f <= static_cast<int>(limit * 60); ++f) {
      if (Up() == up) return static_cast<float>(f) / 60.0f;
      w.Frames(1);
    }
    return -1;
  }
};
}  // namespace

// Messages arriving together show one after another: each waiting message cuts the one on
// screen to 3 s, hiding takes 1.5 s, and the last one stays its whole time (10 s for -1).
// Keys are localized, localized texts shown as they come.
TEST(MessagePanel, QueuedMessagesShowInTurn) {
  UIWorld w;
  w.Play();
  Panel p{w};
  ASSERT_FALSE(p.Up());
  w.Send(SignalUIShowMessage("Messages.Retreat"));
  w.Send(SignalUIShowMessage(-1, "Mission one done", true));
  SignalUIShowMessage complete(-1, "Messages.NiceWork");
  complete.MissionComplete = true;
  w.Send(complete);
  EXPECT_TRUE(p.Up());
  EXPECT_EQ(p.Text(), "Fall back to a healing point!");
  EXPECT_NEAR(p.Until(false), 3.0f, 0.05f);
  EXPECT_NEAR(p.Until(true), 1.5f, 0.05f);
  EXPECT_EQ(p.Text(), "Mission one done");
  EXPECT_NEAR(p.Until(false), 3.0f, 0.05f) << "the third waits, so the second is cut too";
  EXPECT_NEAR(p.Until(true), 1.5f, 0.05f);
  EXPECT_EQ(p.Text(), "Nice work!");
  auto& radio = w.Get<Engine::UI::Image>("MessagePanel/Radio/Icon");
  EXPECT_NE(radio.Sprite.Get(), nullptr);
  EXPECT_NE(radio.Sprite->Path().find("Check"), std::string::npos) << "the mission-complete look";
  EXPECT_NEAR(p.Until(false), 10.0f, 0.05f) << "alone, a message with ShowTime -1 stays 10 s";
  w.Seconds(1.6f);
  EXPECT_FALSE(w.Get<Corvans::UI::UIMessagePanel>("MessagePanel").IsShowing());
}

// A message with its own show time keeps it; the hide signal takes a message away early.
TEST(MessagePanel, ShowTimeAndHideSignal) {
  UIWorld w;
  w.Play();
  Panel p{w};
  w.Send(SignalUIShowMessage(2, "Messages.NiceWork"));
  EXPECT_NEAR(p.Until(false), 2.0f, 0.05f);
  w.Seconds(2);
  w.Send(SignalUIShowMessage(30, "Messages.NiceWork"));
  w.Seconds(1);
  w.Send(Corvans::SignalUIHideMessage{});
  EXPECT_FALSE(p.Up());
}
