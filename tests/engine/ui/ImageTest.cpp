/*
 * Checks what images put into the draw list and what sprites raster, by measuring vertices and
 * pixels instead of comparing pictures. The fill tests go through FillScene, which loads one
 * filled image, lets the test change its amount, then runs a frame and reads back the command; a
 * change shows up after that frame. The sprite tests follow a texture into the shared atlas page,
 * or create sprites without a scene and count their alpha values. Screen y runs up while texture v
 * runs down, which decides the expected corners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/AssetDatabase.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;
using namespace Engine::UI;
using UITests::Node;
using UITests::UIFixture;

namespace {
// A 200x200 image at the centre of a 1280x720 canvas: x 540..740, y 260..460.
struct FillScene {
  UIFixture f;
  // Belongs to the fixture's scene, so it is good for as long as this struct lives.
  Image* image = nullptr;
  // The text is spliced in after a comma, so it has to be one or more JSON members without braces
  // or a trailing comma.
  explicit FillScene(const std::string& fields) {
    f.LoadCanvas(Node("Timer", R"("SizeDelta": [200, 200])",
                      R"({"type": "Image", "Mode": "Filled", )" + fields + "}"));
    f.engine.Frames(1);
    image = &f.Get<Image>("Canvas/Timer");
  }
  // Runs a frame first, so that fields set since the last call reach the draw list. Null means the
  // image drew nothing.
  const DrawCommand* Command() {
    f.engine.Frames(1);
    return f.ui->GetDrawList().FirstFor(*image);
  }
  // Area and centroid of what the fill covers.
  float Area(Vector2* centroid = nullptr) {
    // Advances the scene by a frame through Command. With nothing drawn the area is 0 and the
    // centroid is left as the caller had it.
    const DrawCommand* c = Command();
    if (c == nullptr) return 0;
    const DrawList& list = f.ui->GetDrawList();
    if (centroid) {
      Vector2 sum;
      float total = 0;
      for (uint32_t i = c->firstIndex; i < c->firstIndex + c->indexCount; i += 3) {
        Vector2 a = list.Vertices()[list.Indices()[i]].position,
                b = list.Vertices()[list.Indices()[i + 1]].position,
                d = list.Vertices()[list.Indices()[i + 2]].position;
        // Half the cross product of two edges; fabs makes the winding irrelevant. For (0,0),
        // (6,0), (0,3) it is 6 * 3 / 2 = 9.
        float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        // The mean of the corners is the triangle's centre, weighted here by its area. In the same
        // example (6,3) * 3 = (18,9), and dividing by the total of 9 gives the centre (2,1).
        sum += (a + b + d) * (area / 3.0f);
        total += area;
      }
      *centroid = sum / total;
    }
    return list.CoveredArea(*c);
  }
};
}  // namespace

TEST(ImageFill, RadialFillsCoverTheAngleTheyAreAskedFor) {
  const float full = 200 * 200;
  struct Case {
    const char* fields;
    float amount;
    // Covered share of the square, which is not always the amount. A twelfth of a turn from the
    // bottom is 30 degrees and cuts a triangle with legs 100 and 100 * tan(30°) = 57.7, so 2887 of
    // 40000 or 0.072, not 0.083. Sweeps from the middle of an edge that end on a multiple of 45
    // degrees match the amount exactly.
    float fraction;
    float centroidSide;  // sign of the covered part's centroid x relative to the centre (0: any)
  } cases[] = {
      {R"("FillMethod": "Radial360", "FillOrigin": 0)", 0.125f, 0.125f,
       -1},  // bottom, clockwise: to the left
      {R"("FillMethod": "Radial360", "FillOrigin": 0)", 1.0f / 12,
       0.5f * 100 * 100 * std::tan(0.5236f) / (200 * 200), -1},
      {R"("FillMethod": "Radial360", "FillOrigin": 0, "FillClockwise": false)", 0.25f, 0.25f, 1},
      {R"("FillMethod": "Radial360", "FillOrigin": 2)", 0.5f, 0.5f, 1},  // top, clockwise: the right half
      {R"("FillMethod": "Radial360")", 0.75f, 0.75f, 0},
      {R"("FillMethod": "Radial360")", 1.0f, 1.0f, 0},
      {R"("FillMethod": "Radial180", "FillOrigin": 0)", 0.5f, 0.5f, -1},
      {R"("FillMethod": "Radial90", "FillOrigin": 0)", 0.5f, 0.5f, 0},
      {R"("FillMethod": "Radial90", "FillOrigin": 0)", 1.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    FillScene s(c.fields);
    s.image->FillAmount = c.amount;
    Vector2 centroid;
    SCOPED_TRACE(std::string(c.fields) + " amount " + std::to_string(c.amount));
    EXPECT_NEAR(s.Area(&centroid) / full, c.fraction, 1e-4f);
    if (c.centroidSide != 0) {
      // Multiplying by the side folds left and right into one check: the left half has its
      // centroid at 590, and (590 - 640) * -1 = 50.
      EXPECT_GT((centroid.x - 640) * c.centroidSide, 1.0f);
    }
  }
  // A zero amount must yield no command at all, not one without area.
  FillScene empty(R"("FillMethod": "Radial360")");
  empty.image->FillAmount = 0;
  EXPECT_EQ(empty.Command(), nullptr) << "nothing to draw";
}

TEST(ImageFill, LinearFillsCutFromTheirOriginWithMatchingTextureCoordinates) {
  struct Case {
    const char* fields;
    Rect screen;
    // Largest u and smallest v over the picture. Because v runs down, a fill of 0.3 from the
    // bottom samples v 0.7..1 and one from the top starts at 0.
    float uMax, vMin;
  } cases[] = {
      {R"("FillMethod": "Horizontal", "FillOrigin": 0)", {540, 260, 60, 200}, 0.3f, 0},
      {R"("FillMethod": "Horizontal", "FillOrigin": 1)", {680, 260, 60, 200}, 1, 0},
      {R"("FillMethod": "Vertical", "FillOrigin": 0)", {540, 260, 200, 60}, 1, 0.7f},
      {R"("FillMethod": "Vertical", "FillOrigin": 1)", {540, 400, 200, 60}, 1, 0},
  };
  for (const Case& c : cases) {
    FillScene s(c.fields);
    // 0.3 of 200 is 60 pixels, so a fill from the right begins at 740 - 60 = 680 and one from the
    // top at 460 - 60 = 400.
    s.image->FillAmount = 0.3f;
    const DrawCommand* cmd = s.Command();
    ASSERT_NE(cmd, nullptr);
    const DrawList& list = s.f.ui->GetDrawList();
    // The bounds start inside out, so the first vertex replaces them; uMax and vMin start at the
    // opposite ends of the 0..1 range.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, uMax = 0, vMin = 1;
    for (uint32_t i = cmd->firstIndex; i < cmd->firstIndex + cmd->indexCount; ++i) {
      const DrawVertex& v = list.Vertices()[list.Indices()[i]];
      x0 = std::fmin(x0, v.position.x), x1 = std::fmax(x1, v.position.x);
      y0 = std::fmin(y0, v.position.y), y1 = std::fmax(y1, v.position.y);
      uMax = std::fmax(uMax, v.uv.x), vMin = std::fmin(vMin, v.uv.y);
    }
    SCOPED_TRACE(c.fields);
    EXPECT_NEAR(x0, c.screen.x, 1e-3f);
    EXPECT_NEAR(x1, c.screen.XMax(), 1e-3f);
    EXPECT_NEAR(y0, c.screen.y, 1e-3f);
    EXPECT_NEAR(y1, c.screen.YMax(), 1e-3f);
    // Texture coordinates over the picture, mapped into its place (plain white here).
    const Rect place = s.f.ui->Atlas().White().uv;
    EXPECT_NEAR(uMax, place.x + c.uMax * place.width, 1e-6f);
    EXPECT_NEAR(vMin, place.y + c.vMin * place.height, 1e-6f);
  }
}

// A sprite is drawn from its place in the interface atlas, packed once.
TEST(ImageSprites, AuthoredSpritesAreGeneratedShapesPackedOnceIntoTheAtlas) {
  UIFixture f;
  f.engine.Assets().Write("sprites/panel.json",
                          R"({"type": "Engine.UI.Sprite", "Shape": "RoundedRectangle", "CornerRadius": 16})");
  f.LoadCanvas(Node("Panel", R"("SizeDelta": [300, 100])",
                    R"({"type": "Image", "Mode": "Sliced", "Sprite": "sprites/panel.json"})"));
  f.engine.Frames(1);
  auto& image = f.Get<Image>("Canvas/Panel");
  const Texture& tex = image.Sprite->GetTexture();
  const DrawList& list = f.ui->GetDrawList();
  const DrawCommand* cmd = list.FirstFor(image);
  ASSERT_NE(cmd, nullptr);
  const AtlasRegion place = f.ui->Atlas().Place(tex);
  // If the sprite were drawn from its own texture, the comparisons with the page below would prove
  // nothing.
  ASSERT_NE(place.texture, &tex);
  EXPECT_EQ(cmd->textureId, place.texture->Id());
  EXPECT_EQ(list.Textures().size(), 1u);
  EXPECT_EQ(cmd->indexCount, 9u * 6) << "nine slices";
  // The slices add up to the whole 300x100 panel; a gap or an overlap would change the sum.
  EXPECT_NEAR(list.CoveredArea(*cmd), 300 * 100, 1e-2f);
  // The bottom-left slice keeps the corner's 16 pixels.
  const DrawVertex& v0 = list.Vertices()[list.Indices()[cmd->firstIndex]];
  // Indices 0 and 2 of the first quad are opposite corners, so their difference is the slice's
  // size.
  const DrawVertex& v2 = list.Vertices()[list.Indices()[cmd->firstIndex + 2]];
  EXPECT_NEAR(v2.position.x - v0.position.x, 16, 1e-3f);
  EXPECT_NEAR(v2.position.y - v0.position.y, 16, 1e-3f);
  // The sprite's corners map to its place's corners (v runs down: the bottom edge is YMax).
  EXPECT_NEAR(v0.uv.x, place.uv.x, 1e-6f);
  EXPECT_NEAR(v0.uv.y, place.uv.YMax(), 1e-6f);
  // The sprite's own pixels, at the place's top-left pixel of the page.
  const int side = place.texture->Width();
  // Page offset of the sprite's pixel 32 in its top row: row * side + column + 32, times 4 bytes,
  // plus 3 for alpha. At place (0, 0) that is 131, the same as 32 * 4 + 3 in the sprite. The width
  // also scales v, so the page is taken to be square; lround absorbs float error.
  const size_t at = (static_cast<size_t>(std::lround(place.uv.y * side)) * side +
                     static_cast<size_t>(std::lround(place.uv.x * side)) + 32) *
                        4 +
                    3;
  EXPECT_EQ(place.texture->Pixels()[at], tex.Pixels()[32 * 4 + 3]) << "the alpha of the top row's middle";
  // Copies taken before the extra frames; a repack or a new raster would raise one of them.
  const uint32_t version = tex.Version(), pageVersion = place.texture->Version();
  f.engine.Frames(2);
  EXPECT_EQ(tex.Version(), version);
  EXPECT_EQ(place.texture->Version(), pageVersion) << "packed once, nothing to upload again";
}

TEST(ImageSprites, EveryShapeRastersAsAnAntialiasedWhiteMask) {
  auto alpha = [](const Texture& t, int x, int y) {
    return t.Pixels()[(static_cast<size_t>(y) * t.Width() + x) * 4 + 3];
  };
  // The null pointer just selects the enum. Walking its entries brings a newly listed shape into
  // the test by itself.
  for (const auto& entry : EnumEntries(static_cast<SpriteShape*>(nullptr))) {
    auto sprite = Sprite::Create(entry.value, 64, 64);
    const Texture& t = sprite->GetTexture();
    ASSERT_EQ(t.Format(), PixelFormat::Rgba8);
    size_t opaque = 0, clear = 0, partial = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        uint8_t a = alpha(t, x, y);
        // The three conditions exclude one another, so each of the 4096 pixels is counted once.
        opaque += a == 255, clear += a == 0, partial += a > 0 && a < 255;
      }
    SCOPED_TRACE(entry.name);
    EXPECT_GT(opaque, 64u * 64 / 20) << "a visible shape";
    // A rectangle fills its whole texture, so it has neither clear nor partly covered pixels to
    // look for.
    if (entry.value != SpriteShape::Rectangle) {
      EXPECT_GT(clear, 64u * 64 / 50) << "not just a filled square";
      EXPECT_GT(partial, 20u) << "smooth edges";
    }
  }
  // The probes from here on use coordinates of a 64x64 texture and so depend on the default size
  // of Create.
  auto circle = Sprite::Create(SpriteShape::Circle);
  EXPECT_EQ(alpha(circle->GetTexture(), 32, 32), 255);
  EXPECT_EQ(alpha(circle->GetTexture(), 0, 0), 0);
  auto ring = Sprite::Create(SpriteShape::Ring);
  EXPECT_EQ(alpha(ring->GetTexture(), 32, 32), 0) << "hollow";
  auto rounded = Sprite::Create(SpriteShape::RoundedRectangle);
  EXPECT_EQ(alpha(rounded->GetTexture(), 0, 0), 0);
  EXPECT_EQ(alpha(rounded->GetTexture(), 32, 0), 255);
  // An arrow points right unless turned: more ink right of the middle than left of it.
  auto arrow = Sprite::Create(SpriteShape::Arrow);
  // Sums alpha over columns x0 up to but not including x1, so soft edge pixels count in part.
  auto ink = [&](const Texture& t, int x0, int x1) {
    size_t n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = x0; x < x1; ++x)
        n += alpha(t, x, y);
    return n;
  };
  EXPECT_GT(ink(arrow->GetTexture(), 32, 64), ink(arrow->GetTexture(), 0, 32));
  arrow->Angle = 180;
  // Angle is a plain field; the pixels are rebuilt here before they are measured again.
  arrow->Regenerate();
  EXPECT_LT(ink(arrow->GetTexture(), 32, 64), ink(arrow->GetTexture(), 0, 32));
}

TEST(ImageSprites, BadSpriteSizesAreClampedNotFatal) {
  // The two sizes are clamped separately: 0 rises to 1 and 100000 drops to 2048.
  auto s = Sprite::Create(SpriteShape::Star, 0, 100000);
  EXPECT_EQ(s->GetTexture().Width(), 1);
  EXPECT_EQ(s->GetTexture().Height(), 2048);
}
