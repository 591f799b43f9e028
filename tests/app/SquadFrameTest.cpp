#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/gl/GlRenderer.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "engine/window/WindowEvents.h"
#include "tests/app/FramePixels.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/battle/SquadWorld.h"

using namespace BattleTests;

using AppTests::CountPixels;
using AppTests::NearColour;

// The squad of the mission scene drawn in a real window, in the first base with the freed
// hostages behind it: soldiers in the shelters and the attack slots, the enemies, the cover and
// the hostages' jumpsuits. Set CORVANS_SQUAD_PNG to keep the frame as a PNG.
TEST(SquadFrame, TheSquadFightsFromItsSheltersWithItsHostagesBehind) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  std::string reason;
  std::unique_ptr<Engine::Window> window = Engine::Window::Open({}, reason);
  ASSERT_NE(window, nullptr) << reason;

  SquadWorld s(7, "", 5);
  s.w.Find("LevelInterface").SetActive(false);  // the picture is of the world, not of the intro
  Engine::WindowEvents events(s.w.engine.Rt());
  events.SetSize(window->Width(), window->Height(), window->PixelWidth(), window->PixelHeight());
  std::string error;
  std::unique_ptr<Engine::Gl::GlRenderer> renderer = Engine::Gl::GlRenderer::Create(s.w.engine.Rt(), error);
  ASSERT_NE(renderer, nullptr) << error;
  s.AddBase();
  const Engine::Vector3 jail{0, 0, 20};
  s.AddJail(jail);
  ASSERT_TRUE(s.WalkTo(SquadWorld::JailDoor(jail)));
  s.w.Frames(120);
  ASSERT_TRUE(s.WalkTo(SquadWorld::BesideJail(jail)));
  ASSERT_TRUE(s.WalkTo(SquadWorld::Base + Engine::Vector3{0, 0, -9.5f}));
  for (int i = 0; i < 150; ++i) {
    window->PumpEvents(events);
    s.w.Frames(1);
    window->Present();
  }
  ASSERT_TRUE(s.Squad().HasNearEnemies());

  renderer->Draw();
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  renderer->ReadPixels(pixels, width, height);
  if (const char* keep = std::getenv("CORVANS_SQUAD_PNG")) {
    ASSERT_TRUE(Engine::WritePng(keep, width, height, pixels, error)) << error;
  }
  EXPECT_GT(CountPixels(pixels, NearColour(28, 44, 69, 16)), 100) << "the squad's navy helmets and packs";
  EXPECT_GT(CountPixels(pixels, NearColour(0x8E, 0x2F, 0x2F, 40)), 100) << "the red enemies";
  EXPECT_GT(CountPixels(pixels, NearColour(0xF0, 0x7A, 0x1A, 40)), 50) << "the hostages' orange jumpsuits";
  EXPECT_GT(CountPixels(pixels, NearColour(0xA9, 0xAD, 0xB1, 20)), 200) << "the concrete barricade";
  renderer.reset();
}
