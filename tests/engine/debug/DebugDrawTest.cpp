#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/debug/DebugDraw.h"
#include "engine/input/Input.h"
#include "engine/ui/DrawList.h"
#include "tests/engine/navigation/NavTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {
// A walker crossing a ground with a navigation mesh, past a trigger gate that a solid ball
// overlaps, and a capsule standing apart.
const char* kDebugScene = R"({"objects": [
  {"name": "Ground", "components": [{"type": "NavMeshSurface", "Size": [20, 0.2, 20]}]},
  {"name": "Gate", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "IsTrigger": true, "Size": [2, 2, 0.4]}]},
  {"name": "Ball", "position": [0.5, 1, 0], "components": [{"type": "SphereCollider", "Radius": 0.5}]},
  {"name": "Post", "position": [6, 1, 6], "components": [{"type": "CapsuleCollider", "Radius": 0.3, "Height": 2}]},
  {"name": "Walker", "position": [-6, 0, -6], "components": [{"type": "NavMeshAgent"},
    {"type": "NavTests.CornerWalker", "Target": [6, 0, -6], "Walk": false}]}]})";

struct DebugWorld {
  DebugWorld() {
    RegisterEngineTypes();
    TypeOf<NavTests::CornerWalker>();
    engine.LoadScene(kDebugScene);
    engine.Frames(3);  // the contact and the walker's path
  }
  size_t LinesOf(const Color& color) {
    size_t n = 0;
    for (const OverlayLine& l : systems.Debug().Lines())
      n += l.color == UI::PackColor(color);
    return n;
  }
  TestSupport::HeadlessEngine engine;
  EngineSystems systems{engine.Rt()};
};
}  // namespace

// Headless, the layer is text: every collider in its world shape, the contact, the mesh, the
// walker's corners and what game code added this frame, in a stable order.
TEST(DebugDraw, WritesCollidersContactsMeshAgentsAndPathsAsText) {
  DebugWorld w;
  const Vector3 wave[] = {{-5, 0, 5}, {0, 0, 5}, {5, 0, 5}};
  w.systems.Debug().Path(wave, Color::White(), "wave 1");
  const std::string text = w.systems.Debug().Text();
  for (const char* expected :
       {"collider box trigger 'Gate' center (0.00, 1.00, 0.00) half (1.00, 1.00, 0.20)\n",
        "collider sphere solid 'Ball' center (0.50, 1.00, 0.00) radius 0.50\n",
        "collider capsule solid 'Post' center (6.00, 1.00, 6.00) ends (6.00, 1.70, 6.00) (6.00, 0.30, 6.00) "
        "radius 0.30\n",
        "path 'wave 1' (-5.00, 0.00, 5.00) (0.00, 0.00, 5.00) (5.00, 0.00, 5.00)\n", "navmesh polygons ",
        "\npolygon (", "agent 'Walker' corners "})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
  EXPECT_TRUE(text.find("contact 'Gate' 'Ball'\n") != std::string::npos ||
              text.find("contact 'Ball' 'Gate'\n") != std::string::npos)
      << text;
  EXPECT_EQ(text.find("agent 'Walker' corners 0"), std::string::npos) << "the walker has a path";
  EXPECT_EQ(text, w.systems.Debug().Text()) << "the same state writes the same text";

  w.engine.Frames(1);
  EXPECT_EQ(w.systems.Debug().Text().find("path 'wave 1'"), std::string::npos) << "added for one frame";
}

// In the window the layer starts hidden and the toggle key shows it: lines for every shape,
// the contact between the two centres, the mesh and the path, and nothing allocated per frame.
TEST(DebugDraw, TheToggleKeyShowsLinesThatFramesBuildWithoutAllocating) {
  DebugWorld w;
  EXPECT_TRUE(w.systems.Debug().Lines().empty()) << "hidden until asked";
  Input::InjectKeyDown(DebugDraw::kToggleKey);
  w.engine.Frames(1);
  Input::InjectKeyUp(DebugDraw::kToggleKey);
  w.engine.Frames(1);
  ASSERT_TRUE(w.systems.Debug().Visible());
  const Color trigger{1.0f, 0.85f, 0.2f, 1}, solid{0.3f, 1.0f, 0.45f, 1}, contact{1.0f, 0.3f, 1.0f, 1},
      mesh{0.3f, 0.6f, 1.0f, 1};
  EXPECT_EQ(w.LinesOf(trigger), 12u) << "a box's edges";
  EXPECT_GT(w.LinesOf(solid), 3u * 16) << "a sphere's three circles and the capsule";
  EXPECT_GT(w.LinesOf(mesh), 3u);
  ASSERT_EQ(w.LinesOf(contact), 1u);
  for (const OverlayLine& l : w.systems.Debug().Lines()) {
    if (l.color != UI::PackColor(contact)) continue;
    const float gateToBall = Vector3::Distance(l.a, {0, 1, 0}) + Vector3::Distance(l.b, {0.5f, 1, 0});
    const float ballToGate = Vector3::Distance(l.b, {0, 1, 0}) + Vector3::Distance(l.a, {0.5f, 1, 0});
    EXPECT_LT(std::min(gateToBall, ballToGate), 1e-4f) << "between the two centres";
  }

  w.engine.Frames(10);
  TestSupport::AllocationCounter counter;
  w.engine.Frames(30);
  EXPECT_EQ(counter.Count(), 0u);

  Input::InjectKeyDown(DebugDraw::kToggleKey);
  w.engine.Frames(1);
  EXPECT_TRUE(w.systems.Debug().Lines().empty()) << "hidden again";
}
