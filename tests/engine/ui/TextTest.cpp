/*
 * Checks text layout, rich text tags, link hits and glyph drawing by building small canvases from
 * JSON and running a headless engine. A test writes a text node, loads it through the fixture and
 * runs a frame; it then reads the laid out lines and glyphs, or the vertices of the draw list.
 * Expected sizes come from font design units, as units / 2048 * font size, so a line of 20-unit
 * text is 2384 / 2048 * 20 = 23.28 high. The layout measures down from the text's top, while
 * screen points count up from the bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;
using namespace Engine::UI;
using UITests::Node;
using UITests::UIFixture;

namespace {
// DejaVu Sans design units: 2048 per em, line height 2384; advances as the font files have them.
constexpr float kEm = 2048;

// Makes text fit inside a JSON string literal. A real newline becomes the two characters \n, which
// the parser turns back into a newline; a backslash is doubled, so a backslash followed by n
// reaches the text component as those two characters. The line break test needs the two cases kept
// apart.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

// `extra` is pasted after the Text field, so it must begin with a comma. A field repeated there,
// such as FontSize, relies on the JSON reader letting the later one win over the 20 written here.
std::string TextNode(const std::string& text, float w, float h, const std::string& extra = "") {
  return Node("T", R"("SizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "]",
              R"({"type": "Text", "FontSize": 20, "Text": ")" + Escape(text) + "\"" + extra + "}");
}

// Rebuilds each line's characters from its glyph range, one character per glyph; code points from
// 128 up become '?', so compare only ASCII text with the result.
std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const LaidLine& line : layout.Lines()) {
    std::string s;
    for (uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      uint32_t cp = layout.Glyphs()[i].codepoint;
      s += cp < 128 ? static_cast<char>(cp) : '?';
    }
    // A space where the line wrapped may still be among its glyphs. Dropping it lets expected
    // lines be written without trailing spaces.
    while (!s.empty() && s.back() == ' ')
      s.pop_back();
    out.push_back(s);
  }
  return out;
}
}  // namespace

TEST(TextLayout, MeasuresWithTheRealDejaVuFontIncludingKerningAndBold) {
  UIFixture f;
  f.LoadCanvas(TextNode("MiW", 1000, 200, R"(, "FontSize": 100)"));
  f.engine.Frames(1);
  auto& text = f.Get<Text>("Canvas/T");
  // The three advances add up to 4361 units, about 212.9 at size 100. The node holds FontSize
  // twice, and this passes only if the 100 is used.
  EXPECT_NEAR(text.PreferredWidth(), (1767 + 569 + 2025) / kEm * 100, 1e-2f);
  EXPECT_NEAR(text.PreferredHeight(), 2384 / kEm * 100, 1e-2f);
  // No frame runs between the changes below, so the preferred width has to follow the new text at
  // once.
  text.SetText("AV");
  float kerned = text.PreferredWidth();
  text.SetText("A");
  float a = text.PreferredWidth();
  text.SetText("V");
  float v = text.PreferredWidth();
  // Kerning pulls the pair together by 131 units, about 6.4 at size 100, far more than the
  // tolerance.
  EXPECT_NEAR(kerned, a + v - 131 / kEm * 100, 1e-2f) << "the font's kerning pair A-V";
  text.SetText("MiW");
  // The style is a plain field with no setter call, so measuring must notice the change by itself.
  text.FontStyle = FontStyle::Bold;
  EXPECT_NEAR(text.PreferredWidth(), (2038 + 702 + 2259) / kEm * 100, 1e-2f) << "DejaVu Sans Bold";
}

TEST(TextLayout, WrapsAtSpacesKeepsWordsWholeAndAligns) {
  struct Case {
    const char* alignment;
    // The share of the free space that goes left of a line and above the block: 0 for left or
    // upper, 0.5 for the middle, 1 for right or lower.
    float fx, fy;
  } cases[] = {{"UpperLeft", 0, 0},
               {"MiddleCenter", 0.5f, 0.5f},
               {"LowerRight", 1, 1},
               {"UpperCenter", 0.5f, 0},
               {"MiddleRight", 1, 0.5f}};
  const float width = 120, height = 200;
  for (const Case& c : cases) {
    UIFixture f;
    f.LoadCanvas(TextNode("Squad ready to move out now", width, height,
                          std::string(R"(, "Alignment": ")") + c.alignment + "\""));
    f.engine.Frames(1);
    const TextLayout& layout = f.Get<Text>("Canvas/T").Layout();
    SCOPED_TRACE(c.alignment);
    std::vector<std::string> lines = LineTexts(layout);
    // With a single line the checks on breaking would prove nothing.
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const std::string& l : lines) {
      EXPECT_EQ(l.find(' ', 0) == 0, false);
      joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, "Squad ready to move out now") << "breaks only at spaces";
    for (const LaidLine& line : layout.Lines()) {
      EXPECT_LE(line.width, width + 1e-3f);
      EXPECT_NEAR(line.x, (width - line.width) * c.fx, 1e-3f);
    }
    // Vertically the block moves as a whole, so the first line's top is enough. Two lines, 46.56
    // high, centred in 200 would start at 76.72.
    EXPECT_NEAR(layout.Lines().front().top, (height - layout.Height()) * c.fy, 1e-3f);
    EXPECT_NEAR(layout.Height(), static_cast<float>(lines.size()) * 2384 / kEm * 20, 1e-2f);
  }
}

TEST(TextLayout, LineBreaksAndOverlongWords) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"+$120<br>per minute", 500, {"+$120", "per minute"}},
      {"Mission complete\nKill 10 enemies", 500, {"Mission complete", "Kill 10 enemies"}},
      {"a\\nb", 500, {"a", "b"}},  // a backslash and an n, as localisation files may hold
      {"top\n\nbottom", 500, {"top", "", "bottom"}},
      {"Supercalifragilistic", 60, {}},  // broken between letters, checked below
  };
  for (const Case& c : cases) {
    UIFixture f;
    f.LoadCanvas(TextNode(c.text, c.width, 300));
    f.engine.Frames(1);
    const TextLayout& layout = f.Get<Text>("Canvas/T").Layout();
    // An empty list marks the overlong word, whose break points depend on letter widths. It is
    // checked by its properties instead: no letter lost or added, several lines, none too wide.
    if (!c.lines.empty()) {
      EXPECT_EQ(LineTexts(layout), c.lines) << c.text;
      continue;
    }
    std::string joined;
    for (const std::string& l : LineTexts(layout))
      joined += l;
    EXPECT_EQ(joined, c.text);
    EXPECT_GT(layout.Lines().size(), 2u);
    for (const LaidLine& line : layout.Lines())
      EXPECT_LE(line.width, c.width + 1e-3f);
  }
  // An empty line keeps a full line's height.
  UIFixture f;
  f.LoadCanvas(TextNode("top\n\nbottom", 500, 300));
  f.engine.Frames(1);
  EXPECT_NEAR(f.Get<Text>("Canvas/T").Layout().Lines()[1].height, 2384 / kEm * 20, 1e-3f);
}

TEST(TextLayout, RichTextRunsCarryColourSizeAndBoldAndUnknownTagsStayVisible) {
  struct Case {
    const char* text;
    const char* visible;  // the characters laid out
  } cases[] = {
      {"120<color=#38A113> +15</color>", "120 +15"},
      {"Welcome\n<color=#4CD964><size=80>Corvans", "WelcomeCorvans"},
      {"You must be <age> or older", "You must be <age> or older"},
      {"<color=nope>x</color>", "<color=nope>x"},
      {"<b>Bold</b> text", "Bold text"},
  };
  for (const Case& c : cases) {
    UIFixture f;
    f.LoadCanvas(TextNode(c.text, 1000, 300));
    f.engine.Frames(1);
    const TextLayout& layout = f.Get<Text>("Canvas/T").Layout();
    std::string visible;
    // A newline makes no glyph, which is why "Welcome" and "Corvans" join up. A colour that can't
    // be read leaves its opening tag visible, but the closing tag still disappears.
    for (const LaidGlyph& g : layout.Glyphs())
      visible += static_cast<char>(g.codepoint);
    EXPECT_EQ(visible, c.visible) << c.text;
  }

  UIFixture f;
  // The laid out characters are "120 +15 bigbigger b", 19 glyphs, and the indices below count in
  // that string. The inner size is relative: 40 + 10 = 50.
  f.LoadCanvas(TextNode("120<color=#38A113> +15</color> <size=40>big<size=+10>bigger</size></size> <b>b</b>",
                        1000, 300, R"(, "Color": [1, 1, 1, 0.5])"));
  f.engine.Frames(1);
  auto& text = f.Get<Text>("Canvas/T");
  const auto& g = text.Layout().Glyphs();
  Color green = Color::FromBytes(0x38, 0xA1, 0x13);
  EXPECT_FALSE(g[0].hasColor);
  EXPECT_TRUE(g[3].hasColor && g[3].color == green);  // the space inside the tag
  EXPECT_EQ(g[7].size, 20.0f);                        // the space after </color>
  EXPECT_EQ(g[8].size, 40.0f);                        // "big"
  EXPECT_EQ(g[11].size, 50.0f);                       // "bigger"
  // Glyph 18 is the last 'b'. Both size tags have closed by then, so the size is back to the
  // node's 20.
  EXPECT_EQ(g[18].size, 20.0f);
  EXPECT_EQ(g.back().style, FontStyle::Bold);
  // Bigger runs make their line taller.
  EXPECT_NEAR(text.Layout().Lines()[0].height, 2384 / kEm * 50, 1e-2f);

  // In the draw list a coloured run keeps the text's alpha; the rest has the text's colour.
  const DrawList& list = f.ui->GetDrawList();
  const DrawCommand* cmd = list.FirstFor(text);
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->kind, DrawKind::Text);
  // Vertices are reached through the index list; the command's first index leads to a corner of
  // the first glyph, '1'.
  Color first = UnpackColor(list.Vertices()[list.Indices()[cmd->firstIndex]].color);
  EXPECT_NEAR(first.a, 0.5f, 0.01f);
  EXPECT_NEAR(first.g, 1.0f, 0.01f);
  // A quad takes six indices. The space is glyph 3 of the layout but draws no quad, so '+', glyph
  // 4, is the fourth quad and starts 18 indices in.
  Color plus =
      UnpackColor(list.Vertices()[list.Indices()[cmd->firstIndex + 6 * 3]].color);  // 4th glyph quad: '+'
  EXPECT_NEAR(plus.r, green.r, 0.01f);
  EXPECT_NEAR(plus.g, green.g, 0.01f);
  EXPECT_NEAR(plus.a, 0.5f, 0.01f);
}

TEST(TextLayout, LinkHitTestFindsTheLinkUnderAScreenPoint) {
  UIFixture f;
  f.LoadCanvas(
      TextNode("<link=\"https://ads.example/privacy\">Ad Partner</link> \n"
               "<link=\"https://stats.example/terms\">Stats Partner</link> \n",
               600, 200));
  f.engine.Frames(1);
  auto& text = f.Get<Text>("Canvas/T");
  const TextLayout& layout = text.Layout();
  Rect screen = f.ScreenRect("Canvas/T");
  // Gives the screen point at the middle of a glyph. Adding layout units to pixels works because
  // the screen equals the 1280x720 reference size, a scale of 1; y is subtracted from the top edge
  // because lines are measured downwards.
  auto pointAt = [&](size_t glyph) {
    const LaidGlyph& g = layout.Glyphs()[glyph];
    const LaidLine& line = layout.Lines()[g.line];
    return Vector2{screen.x + g.x + g.advance * 0.5f, screen.YMax() - (line.top + line.height * 0.5f)};
  };
  // Glyph 2 is the space in "Ad Partner", so a link must also answer between its words.
  int first = text.FindLink(pointAt(2));
  int second = text.FindLink(pointAt(layout.Lines()[1].firstGlyph + 3));
  EXPECT_EQ(text.LinkId(first), "https://ads.example/privacy");
  EXPECT_EQ(text.LinkId(second), "https://stats.example/terms");
  EXPECT_EQ(text.FindLink({screen.XMax() - 5, screen.YMax() - 5}), -1) << "right of the text";
  EXPECT_EQ(text.FindLink({screen.x + 2, screen.y + 2}), -1) << "below the lines";
  // FindLink's "nothing here" result can be passed straight on and gives an empty id.
  EXPECT_EQ(text.LinkId(-1), "");
}

TEST(TextLayout, MissingFontIsLoggedOnceAndTextsShowBoxes) {
  // Declared before the fixture so that it is already capturing while the interface system and the
  // scene are set up.
  TestSupport::LogCapture log;
  UIFixture f(1280, 720, "/nonexistent/fonts");
  f.LoadCanvas(TextNode("Hi", 300, 100) + "," + Node("U", "", R"({"type": "Text", "Text": "there"})"));
  // Two texts over three frames would ask for the font repeatedly; the count below must still be
  // one.
  f.engine.Frames(3);
  EXPECT_EQ(log.Count("font file missing or unreadable: /nonexistent/fonts/DejaVuSans.ttf"), 1u);
  auto& text = f.Get<Text>("Canvas/T");
  // Without a font each letter advances 0.6 of the font size: 2 * 12 = 24.
  EXPECT_NEAR(text.PreferredWidth(), 2 * 0.6f * 20, 1e-3f);
  const DrawList& list = f.ui->GetDrawList();
  const DrawCommand* cmd = list.FirstFor(text);
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->indexCount, 12u) << "a box per letter";
}

// Glyphs are white with their coverage as alpha, in the interface atlas; a new glyph changes
// only the rows it was written to, so only those need uploading.
TEST(TextLayout, GlyphsComeFromTheAtlasWhichTellsTheRowsThatChanged) {
  // Twice the canvas's 800x600 reference in both directions, which gives the scale of 2 used
  // below.
  UIFixture f(1600, 1200);
  f.LoadCanvas(TextNode("Atlas", 300, 100), R"({"type": "CanvasScaler", "ReferenceResolution": [800, 600]})");
  f.engine.Frames(1);
  const DrawList& list = f.ui->GetDrawList();
  const DrawCommand* cmd = list.FirstFor(f.Get<Text>("Canvas/T"));
  ASSERT_NE(cmd, nullptr);
  ASSERT_EQ(list.Textures().size(), 1u);
  const Texture& page = *list.Textures()[0];
  EXPECT_EQ(page.Id(), cmd->textureId);
  EXPECT_EQ(page.Format(), PixelFormat::Rgba8);
  int first = 0, end = 0;
  // Taking the rows also clears them, so the second call has nothing to report until another glyph
  // is written.
  EXPECT_TRUE(page.TakeChangedRows(first, end));
  EXPECT_FALSE(page.TakeChangedRows(first, end)) << "taken";
  uint32_t version = page.Version();
  f.engine.Frames(2);
  EXPECT_EQ(page.Version(), version) << "nothing new to upload";
  // Glyphs are rendered at the canvas scale (2): a 20-unit text uses 40-pixel glyphs, drawn
  // 2x on screen, so the 'A' spans about 0.73 em of 40 px.
  const DrawVertex& a0 = list.Vertices()[list.Indices()[cmd->firstIndex]];
  // Indices 0 and 2 of a quad lie on opposite horizontal edges, so their y difference is the
  // glyph's height, about 29 pixels here.
  const DrawVertex& a2 = list.Vertices()[list.Indices()[cmd->firstIndex + 2]];
  EXPECT_NEAR(a2.position.y - a0.position.y, 0.73f * 40, 3.0f);
  f.Get<Text>("Canvas/T").SetText("Atlas!");
  f.engine.Frames(1);
  EXPECT_GT(page.Version(), version) << "a new glyph was added";
  ASSERT_TRUE(page.TakeChangedRows(first, end));
  EXPECT_GT(end - first, 20) << "the '!' at 40 pixels";
  EXPECT_LT(end - first, 80) << "its rows, not the page's";
  const Vector2 uv = list.Vertices()[list.Indices()[cmd->firstIndex + 5]].uv;  // the top-left corner
  // Turns the uv into a byte offset: row times page width plus column, at four bytes a texel. The
  // byte there is red, and it must be 255 even in the corner of an 'A', because coverage goes into
  // alpha alone.
  const size_t texel =
      (static_cast<size_t>(uv.y * page.Height()) * page.Width() + static_cast<size_t>(uv.x * page.Width())) *
      4;
  EXPECT_EQ(page.Pixels()[texel], 255) << "glyphs are white";
}
