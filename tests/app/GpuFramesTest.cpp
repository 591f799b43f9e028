/*
 * Draws a crowded scene through the GPU renderer into a window on a virtual display and measures
 * what a frame costs once warm. Set-up order matters: the display is chosen before the window
 * opens, the window exists before the renderer, and asset files are written before the scene that
 * names them is loaded. The renderer's counters only grow, so each measurement lets some frames
 * settle, notes a counter and compares it after more frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/window/Window.h"
#include "engine/window/WindowEvents.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestSupport.h"

// Real frames in a real window drawn by the GPU renderer, in this process: sixty figures of
// six shapes go in a few instanced draws; once the buffers and textures of a busy scene are
// up, a frame allocates nothing and uploads no texture, and once nothing moves it uploads
// nothing at all.
TEST(GpuFrames, SteadyFramesAllocateAndUploadNothing) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  std::string reason;
  std::unique_ptr<Engine::Window> window = Engine::Window::Open({}, reason);
  ASSERT_NE(window, nullptr) << reason;

  Engine::RegisterEngineTypes();
  TestSupport::HeadlessEngine engine;
  Engine::EngineSystems systems(engine.Rt());
  Engine::WindowEvents events(engine.Rt());
  // The size is passed on in window units and in pixels, which differ on scaled displays, before
  // the renderer is created.
  events.SetSize(window->Width(), window->Height(), window->PixelWidth(), window->PixelHeight());
  std::string error;
  std::unique_ptr<Engine::Gl::GlRenderer> renderer = Engine::Gl::GlRenderer::Create(engine.Rt(), error);
  ASSERT_NE(renderer, nullptr) << error;

  engine.Assets().Write("glass.json", R"({"type": "Engine.Material", "BaseColor": [0, 0, 1, 0.5]})");
  engine.Assets().Write("coin.json", R"({"type": "Engine.UI.Sprite", "Shape": "Coin"})");
  // Each object brings in another kind of drawing: particles, a half-transparent material,
  // coloured text and a masked sprite. The smoke is what keeps changing from frame to frame.
  std::string objects =
      R"({"name": "Camera", "tag": "MainCamera", "position": [0, 14, -14], "rotation": [45, 0, 0],
      "components": [{"type": "Camera", "OrthographicSize": 8}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
    {"name": "Smoke", "components": [{"type": "ParticleSystem", "RateOverTime": 80}]},
    {"name": "Glass", "components": [{"type": "MeshRenderer", "Material": "glass.json"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
     "children": [{"name": "Money", "components": [{"type": "RectTransform", "SizeDelta": [300, 60]},
        {"type": "Text", "Text": "12 345 <color=#FFD700>gold</color>"}]},
       {"name": "Coin", "components": [{"type": "RectTransform", "SizeDelta": [60, 60]},
        {"type": "Image", "Sprite": "coin.json"}, {"type": "RectMask2D"}]}]})";
  const char* meshes[] = {"Box", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"};
  for (int i = 0; i < 60; ++i) {
    // Lays the figures out in six rows of ten, x from -5 to 4 and z from -3 to 2. Figure 37 stands
    // at (2, 0, 0) and, as 37 % 6 is 1, is a Sphere.
    const std::string p = std::to_string(i % 10 - 5) + ", 0, " + std::to_string(i / 10 - 3);
    objects += R"(, {"name": "S)" + std::to_string(i) + R"(", "position": [)" + p + R"(], "components": [
        {"type": "MeshRenderer", "Mesh": ")" +
               meshes[i % 6] + R"("}, {"type": "SkinnedMeshRenderer"}],
        "children": [{"name": "Bar", "position": [0, 2, 0], "components": [{"type": "SpriteRenderer", "Sprite": "coin.json"}]},
                     {"name": "Label", "position": [0, 3, 0], "components": [{"type": "TextMesh", "Text": "+)" +
               std::to_string(i) + R"("}]}]})";
  }
  engine.LoadScene(R"({"objects": [)" + objects + "]}");
  // Nothing here asks the renderer to draw: it was created on the runtime and draws within the
  // engine's frame, so Present must come after that.
  auto frame = [&] {
    window->PumpEvents(events);
    engine.Frames(1);
    window->Present();
  };
  for (int i = 0; i < 30; ++i)
    frame();
  // A draw for each of the sixty figures would already be twice this limit. Their bars and labels
  // supply the many quads expected on the next line.
  EXPECT_LT(renderer->DrawCalls(), 30) << "a draw per batch of one shape, not per mesh";
  EXPECT_GT(renderer->Queue().QuadCount(), 100u);

  const uint64_t uploads = renderer->TextureUploads();
  // Counts from its construction, so it is made after the warm-up and read straight after the
  // loop. The smoke is still running, so live particles are held to zero allocations too.
  TestSupport::AllocationCounter counter;
  for (int i = 0; i < 60; ++i)
    frame();
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(renderer->TextureUploads(), uploads) << "textures go up again only when they change";

  // Particles move and would be uploaded again each frame. The three frames that follow let their
  // removal reach the buffers before the byte count is noted.
  Engine::FindObject("Smoke")->SetActive(false);
  for (int i = 0; i < 3; ++i)
    frame();
  const uint64_t bytes = renderer->BufferBytesUploaded();
  for (int i = 0; i < 30; ++i)
    frame();
  EXPECT_EQ(renderer->BufferBytesUploaded(), bytes) << "a still scene sends nothing";

  // The drawn frame reads back whole and opaque.
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  renderer->ReadPixels(pixels, width, height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  // Byte 3 is the alpha of the first RGBA pixel.
  EXPECT_EQ(pixels[3], 255);
  // Releasing GL objects needs a live context, so the renderer goes while the window is still
  // open.
  renderer.reset();
}
