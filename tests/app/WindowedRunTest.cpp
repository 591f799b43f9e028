#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/window/PngFile.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestSupport.h"

using TestSupport::RunCommand;

namespace {
// Looking straight down at a red box lit from above, over a blue-grey background; a white
// world sprite to its left, a green box turned inside out by a negative scale down to the right,
// and a green interface panel in the top-left corner.
void WriteLookScene(const TestSupport::TempDir& assets) {
  assets.Write("build.json", R"({"scenes": [{"name": "Look", "file": "look.json"}]})");
  assets.Write("red.json", R"({"type": "Engine.Material", "BaseColor": [1, 0, 0, 1]})");
  assets.Write("green.json", R"({"type": "Engine.Material", "BaseColor": [0, 1, 0, 1]})");
  assets.Write("look.json", R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "OrthographicSize": 5, "BackgroundColor": [0.2, 0.4, 0.6, 1]}]},
    {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "Intensity": 1}]},
    {"name": "Box", "components": [{"type": "MeshRenderer", "Size": [2, 2, 2], "Material": "red.json"}]},
    {"name": "Marker", "position": [-4, 0, 0], "components": [{"type": "SpriteRenderer"}]},
    {"name": "Mirror", "position": [4, 0, -3], "scale": [-1, 1, 1], "components": [{"type": "MeshRenderer", "Material": "green.json"}]},
    {"name": "Label", "position": [0, 2, 3], "components": [{"type": "TextMesh", "Text": "Level 7"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
       {"type": "CanvasScaler", "ReferenceResolution": [1280, 720]}],
     "children": [{"name": "Panel", "components": [
       {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1], "SizeDelta": [100, 100]},
       {"type": "Image", "Color": [0, 1, 0, 1]}]}]}]})");
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb At(const Engine::PixelImage& image, int x, int y) {  // y from the top
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
  return {p[0], p[1], p[2]};
}

void ExpectNear(Rgb actual, Rgb expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 3) << what;
  EXPECT_NEAR(actual.g, expected.g, 3) << what;
  EXPECT_NEAR(actual.b, expected.b, 3) << what;
}
}  // namespace

// The real executable in a real window on a virtual display, with Mesa's software renderer:
// the scene, the world sprite and the interface land where the camera and the layout put them.
TEST(WindowedRun, DrawsTheSceneAndTheInterfaceAndWritesTheLastFrameAsAPng) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  TestSupport::TempDir assets, data;
  WriteLookScene(assets);
  const std::string shot = (data.Path() / "shot.png").string();
  auto run = RunCommand({CORVANS_EXECUTABLE, "--assets", assets.Path().string(), "--data-dir",
                         data.Path().string(), "--frames", "5", "--screenshot", shot, "--stats"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("[Runtime] : window 1280x720, OpenGL ES 3"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("stats: frames 5,"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(shot + ".tmp"));

  Engine::PixelImage image;
  std::string error;
  ASSERT_TRUE(Engine::ReadPng(shot, image, error)) << error;
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);
  std::set<uint32_t> colours;
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    colours.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
  EXPECT_GT(colours.size(), 4u) << "not a single colour";

  ExpectNear(At(image, 640, 360), {255, 0, 0}, "the box's top, lit head on");
  ExpectNear(At(image, 928, 576), {0, 255, 0}, "the mirrored box's top: its faces wind the other way");
  ExpectNear(At(image, 1200, 650), {51, 102, 153}, "the camera's background");
  ExpectNear(At(image, 352, 360), {255, 255, 255}, "the white sprite four units left of the box");
  ExpectNear(At(image, 50, 50), {0, 255, 0}, "the panel in the top-left corner");
  ExpectNear(At(image, 150, 50), {51, 102, 153}, "beside the panel");
}

// At a render scale of one half the scene is drawn at 640x360 and stretched over the window,
// while the interface keeps its full resolution: the panel's edge is as sharp as before.
TEST(WindowedRun, ARenderScaleBelowOneKeepsTheInterfaceSharp) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  TestSupport::TempDir assets, data;
  WriteLookScene(assets);
  const std::string shot = (data.Path() / "shot.png").string();
  auto run =
      RunCommand({CORVANS_EXECUTABLE, "--assets", assets.Path().string(), "--data-dir", data.Path().string(),
                  "--frames", "3", "--screenshot", shot, "--render-scale", "0.5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find(", render scale 0.50"), std::string::npos) << run.err;
  Engine::PixelImage image;
  std::string error;
  ASSERT_TRUE(Engine::ReadPng(shot, image, error)) << error;
  ASSERT_EQ(image.width, 1280);
  ExpectNear(At(image, 640, 360), {255, 0, 0}, "the box");
  ExpectNear(At(image, 99, 50), {0, 255, 0}, "the panel's last column");
  ExpectNear(At(image, 100, 50), {51, 102, 153}, "the first column beside it");
}

// Without a display the game says so in one line and runs as the headless runner does; a
// screenshot it cannot take is an error, not a silent success.
TEST(WindowedRun, WithoutADisplayTheGameRunsHeadless) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  TestSupport::TempDir data1, data2;
  auto windowless =
      RunCommand({CORVANS_EXECUTABLE, "--frames", "120", "--seed", "4", "--data-dir", data1.Path().string()});
  auto headless = RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "120", "--seed", "4",
                              "--data-dir", data2.Path().string()});
  ASSERT_EQ(windowless.exitCode, 0) << windowless.err;
  const std::string line =
      "[Runtime] : no display (DISPLAY and WAYLAND_DISPLAY are not set): running headless\n";
  ASSERT_NE(windowless.err.find(line), std::string::npos) << windowless.err;
  std::string rest = windowless.err;
  rest.erase(rest.find(line), line.size());
  EXPECT_EQ(rest.substr(rest.find("[Runtime]")), headless.err.substr(headless.err.find("[Runtime]")))
      << "the same run as --headless, state hash included";

  TestSupport::TempDir data3;
  const std::string shot = (data3.Path() / "shot.png").string();
  auto noShot = RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "2", "--screenshot", shot,
                            "--data-dir", data3.Path().string()});
  EXPECT_EQ(noShot.exitCode, 1);
  EXPECT_NE(noShot.err.find("corvans: no screenshot written: running headless"), std::string::npos)
      << noShot.err;
  EXPECT_FALSE(std::filesystem::exists(shot));
}
