#include <gtest/gtest.h>

#include "engine/EngineSystems.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Screen.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {
void ExpectNearPoint(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

// The battle camera: orthographic, looking down at the road from above and behind.
TEST(Camera, ViewportToWorldPointsOfTheOrthographicMainCamera) {
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": [
    {"name": "Other", "components": [{"type": "Camera", "Depth": -5}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [3, 20, -10], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "OrthographicSize": 10}]}]})");
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(&cam->Owner(), FindObject("Main Camera")) << "only a camera tagged MainCamera is the main one";
  Screen::SetSize(1280, 720);
  EXPECT_NEAR(cam->Aspect(), 16.0f / 9.0f, 1e-6f);

  // Looking straight down: viewport x runs along world x, viewport y along world z.
  Vector3 origin = cam->ViewportToWorldPoint({0, 0, 0});
  Vector3 far = cam->ViewportToWorldPoint({1, 1, 0});
  const float halfWidth = 10 * 16.0f / 9.0f;
  ExpectNearPoint(origin, {3 - halfWidth, 20, -20});
  ExpectNearPoint(far, {3 + halfWidth, 20, 0});
  ExpectNearPoint(cam->ViewportToWorldPoint({0.5f, 0.5f, 20}), {3, 0, -10});  // z: distance along the view
  EXPECT_NEAR(far.x - origin.x, 2 * halfWidth, 1e-3f);
  EXPECT_NEAR(far.z - origin.z, 20, 1e-3f);

  // A set aspect wins over the screen's, and points go back where they came from.
  cam->SetAspect(1.0f);
  ExpectNearPoint(cam->ViewportToWorldPoint({1, 1, 0}), {13, 20, 0});
  Vector3 world{7, 0, -4};
  ExpectNearPoint(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
  ExpectNearPoint(cam->ScreenToWorldPoint({1280, 0, 0}), {13, 20, -20});
  cam->OrthographicSize = 5;
  ExpectNearPoint(cam->ViewportToWorldPoint({1, 1, 0}), {8, 20, -5});  // the view follows the size
  cam->ResetAspect();
  EXPECT_NEAR(cam->Aspect(), 16.0f / 9.0f, 1e-6f);
}

namespace {
// Asks for the main camera while the scene's objects are being created.
class MainCameraProbe : public Component {
 public:
  Camera* seen = nullptr;
  static void Describe(TypeBuilder<MainCameraProbe>&) {}
  void Awake() override { seen = Camera::Main(); }
};
}  // namespace

// A creation call of an object above the camera in the tree runs before the camera is enabled
// (and registered); it still finds the camera the scene holds.
TEST(Camera, TheMainCameraIsFoundByCreationCallsThatRunBeforeItIsEnabled) {
  TestSupport::HeadlessEngine engine;
  EngineSystems systems(engine.Rt());
  TypeOf<MainCameraProbe>();
  engine.LoadScene(R"({"objects": [
    {"name": "Probe", "components": [{"type": "MainCameraProbe"}]},
    {"name": "Off", "tag": "MainCamera", "active": false, "components": [{"type": "Camera", "Depth": -9}]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
  auto* probe = FindObject("Probe")->GetComponent<MainCameraProbe>();
  EXPECT_EQ(probe->seen, FindObject("Main Camera")->GetComponent<Camera>());
  EXPECT_EQ(Camera::Main(), probe->seen);
  TestSupport::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) Camera::Main();
  EXPECT_EQ(counter.Count(), 0u);
}
