// Widgets the game's screens build from the toolkit's parts, written here as plain
// components the way the game writes them: a sliding on/off switch and a text whose links
// open on a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;
using namespace Engine::UI;
using UITests::Node;
using UITests::UIFixture;

namespace UITests {

// Start and OnPointerClick both go through Set, which moves the knob, picks the background sprite
// and records the value together. Writing IsOn directly after Start would leave the picture
// behind. Frame has to be bound before OnEnable runs, and Knob and Background before Start.
class SlidingSwitch : public Component, public IPointerClickHandler {
 public:
  Ref<RectTransform> Frame;
  Ref<Image> Knob;
  Ref<Image> Background;
  AssetRef<Sprite> EnabledSprite, DisabledSprite;
  bool IsOn = false;
  // Gets an entry from each Set call, the one in Start included, even if the value did not change.
  std::vector<bool> changes;

  static void Describe(TypeBuilder<SlidingSwitch>& t) {
    t.Field("Frame", &SlidingSwitch::Frame)
        .Field("Knob", &SlidingSwitch::Knob)
        .Field("Background", &SlidingSwitch::Background)
        .Field("EnabledSprite", &SlidingSwitch::EnabledSprite)
        .Field("DisabledSprite", &SlidingSwitch::DisabledSprite)
        .Field("IsOn", &SlidingSwitch::IsOn);
  }
  // The knob travels half the difference of width and height to either side: a 120x50 frame gives
  // (120 - 50) * 0.5 = 35. This has to run before Start places the knob, or both states would
  // leave it at the centre. A resize while enabled does not update the distance.
  void OnEnable() override {
    Rect r = Frame->GetRect();
    target_ = (r.width - r.height) * 0.5f;
  }
  void Start() override { Set(IsOn); }
  void Set(bool on) {
    IsOn = on;
    changes.push_back(on);
    RectTransform* knob = RectTransform::Of(Knob->Owner());
    knob->AnchoredPosition.x = on ? target_ : -target_;
    Background->Sprite = on ? EnabledSprite : DisabledSprite;
  }
  void OnPointerClick(PointerEventData&) override { Set(!IsOn); }

 private:
  float target_ = 0;
};

// Relies on a Text on the same object, which turns the tap's position into a link index; a
// negative index means the tap hit no link and is dropped.
class LinkOpener : public Component, public IPointerClickHandler {
 public:
  std::vector<std::string> opened;
  void OnPointerClick(PointerEventData& e) override {
    Text* text = Owner().GetComponent<Text>();
    int link = text->FindLink(e.position);
    if (link >= 0) opened.push_back(text->LinkId(link));
  }
};

}  // namespace UITests

using UITests::LinkOpener;
using UITests::SlidingSwitch;

TEST(GameWidgets, SlidingSwitchMovesItsKnobAndSwapsItsSpriteOnATap) {
  // Comes before the load so that the scene text can name UITests.SlidingSwitch.
  TypeOf<SlidingSwitch>();
  UIFixture f;
  f.engine.Assets().Write("sprites/on.json",
                          R"({"type": "Engine.UI.Sprite", "Shape": "RoundedRectangle", "Color": "#4CD964"})");
  f.engine.Assets().Write("sprites/off.json", R"({"type": "Engine.UI.Sprite", "Shape": "RoundedRectangle"})");
  f.LoadCanvas(Node("Switch", R"("SizeDelta": [120, 50])",
                    R"({"type": "Image", "Mode": "Sliced"},
                       {"type": "UITests.SlidingSwitch", "Frame": "Canvas/Switch", "Knob": "Canvas/Switch/Knob",
                        "Background": "Canvas/Switch", "EnabledSprite": "sprites/on.json",
                        "DisabledSprite": "sprites/off.json", "IsOn": true})",
                    Node("Knob", R"("SizeDelta": [40, 40])", R"({"type": "Image"})")));
  f.engine.Frames(1);
  auto& sw = f.Get<SlidingSwitch>("Canvas/Switch");
  EXPECT_NEAR(f.Center("Canvas/Switch/Knob").x, 640 + 35, 1e-3f);
  f.Events().Tap(f.Center("Canvas/Switch/Knob"));  // the knob's image takes the hit, the switch the tap
  f.engine.Frames(1);
  // The first entry is Start applying the authored value, the second is the tap.
  EXPECT_EQ(sw.changes, (std::vector<bool>{true, false}));
  EXPECT_NEAR(f.Center("Canvas/Switch/Knob").x, 640 - 35, 1e-3f);
  const DrawCommand* bg = f.ui->GetDrawList().FirstFor(f.Get<Image>("Canvas/Switch"));
  ASSERT_NE(bg, nullptr);
  // Drawn from the off sprite's place in the interface atlas.
  const AtlasRegion off = f.ui->Atlas().Place(sw.DisabledSprite->GetTexture());
  const AtlasRegion on = f.ui->Atlas().Place(sw.EnabledSprite->GetTexture());
  // Both sprites may share one atlas page, so a matching texture id alone would not show which of
  // them was drawn.
  EXPECT_EQ(bg->textureId, off.texture->Id());
  const DrawList& list = f.ui->GetDrawList();
  // Each index adds its vertex's share, uv / indexCount, so the sum is an average that falls
  // inside the sampled area.
  Vector2 uv;  // the middle of what the command samples
  for (uint32_t i = bg->firstIndex; i < bg->firstIndex + bg->indexCount; ++i)
    uv = uv + list.Vertices()[list.Indices()[i]].uv / static_cast<float>(bg->indexCount);
  EXPECT_TRUE(off.uv.Contains(uv) && !on.uv.Contains(uv)) << uv.x << ", " << uv.y;
}

TEST(GameWidgets, TappingALinkOpensItsAddressAndTappingBesideItDoesNothing) {
  TypeOf<LinkOpener>();
  UIFixture f;
  f.LoadCanvas(Node("Partners", R"("SizeDelta": [500, 100])",
                    R"({"type": "Text", "FontSize": 24,
                        "Text": "<link=\"https://partner.example\">Partner</link> and friends"},
                       {"type": "UITests.LinkOpener"})"));
  f.engine.Frames(1);
  auto& opener = f.Get<LinkOpener>("Canvas/Partners");
  // The box spans x 390..890 and y 310..410, so the taps land at (410, 400), (690, 400) and (410,
  // 315). All are inside it, which leaves the link lookup to tell them apart.
  Rect r = f.ScreenRect("Canvas/Partners");
  f.Events().Tap({r.x + 20, r.YMax() - 10});   // on "Partner"
  f.Events().Tap({r.x + 300, r.YMax() - 10});  // on "friends"
  f.Events().Tap({r.x + 20, r.y + 5});         // below the line
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://partner.example"}));
}
