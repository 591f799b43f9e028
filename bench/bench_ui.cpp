// The interface toolkit's per-frame work on a screen of about 200 elements: 40 rows, each a
// button image with a rich-text label, an icon, a radial timer and a price text, in a
// vertical layout group. Layout alone, layout plus the draw list (what every frame does),
// a hit test, and a frame in which one label changes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

// Builds one scene object as JSON text by plain concatenation, with nothing escaped, so each
// argument must already be valid JSON inside. `rect` follows a comma and must hold at least one
// member; `components` and `children` are comma-separated objects without their enclosing
// brackets.
std::string Element(const std::string& name, const std::string& rect, const std::string& components,
                    const std::string& children = "") {
  std::string out = R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", )" + rect +
                    "}, " + components + "]";
  if (!children.empty()) out += R"(, "children": [)" + children + "]";
  return out + "}";
}

// Each row is one button image plus four children, so 40 rows give 200 elements, with Canvas and
// List on top of that. Rows 16 high with 2 between them take 40 * 16 + 39 * 2 = 718, just within
// the reference height of 720.
std::string Screen200() {
  std::string rows;
  for (int i = 0; i < 40; ++i) {
    // JSON allows no trailing comma, so the separator goes before every row but the first.
    if (i) rows += ",";
    std::string n = std::to_string(i);
    std::string children =
        Element(
            "Label", R"("AnchorMin": [0, 0], "AnchorMax": [0.6, 1], "SizeDelta": [0, 0])",
            R"({"type": "Text", "FontSize": 14, "Alignment": "MiddleLeft", "Text": "Squad size <color=#38A113>+)" +
                n + R"(</color>"})") +
        "," + Element("Icon", R"("SizeDelta": [14, 14])", R"({"type": "Image", "Color": "#FFD700"})") + "," +
        Element("Timer", R"("SizeDelta": [14, 14], "AnchoredPosition": [100, 0])",
                R"({"type": "Image", "Mode": "Filled", "FillAmount": 0.35})") +
        "," +
        Element("Price", R"("AnchorMin": [0.7, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0])",
                R"({"type": "Text", "FontSize": 14, "Alignment": "MiddleRight", "Text": ")" +
                    std::to_string(1000 + i * 250) + R"("})");
    // The row number makes the path unique: the changed-label benchmark finds its text through
    // "Row7", whose price starts as 1000 + 7 * 250 = 2750.
    rows +=
        Element("Row" + n, R"("SizeDelta": [600, 16])", R"({"type": "Image"}, {"type": "Button"})", children);
  }
  std::string list =
      Element("List", R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0])",
              R"({"type": "VerticalLayoutGroup", "Spacing": 2, "ChildAlignment": "UpperCenter"})", rows);
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
      {"type": "CanvasScaler", "ReferenceResolution": [800, 720]}], "children": [)" +
         list + "]}]}";
}

struct Fixture {
  std::unique_ptr<Engine::Runtime> rt;
  std::unique_ptr<Engine::UI::UISystem> ui;
  Fixture() {
    Engine::RegisterEngineTypes();
    Engine::Screen::SetSize(1280, 720);
    Engine::RuntimeOptions o;
    o.assetsRoot = std::filesystem::temp_directory_path();
    o.buildListFile.clear();
    // Every tick advances a fixed 1/60 s, so the frames do not depend on how fast the machine runs
    // them.
    o.clock = std::make_unique<Engine::SimulatedClock>(1.0 / 60.0);
    rt = std::make_unique<Engine::Runtime>(std::move(o));
    ui = std::make_unique<Engine::UI::UISystem>(*rt);
    rt->LoadDocumentNow(Engine::Json::parse(Screen200()), "Bench");
    // These frames run before any timing, which keeps the scene's first-frame work out of the
    // measured loops.
    for (int i = 0; i < 3; ++i)
      rt->Tick();
  }
  // `ui` was built on `*rt`, so it has to go before the runtime does.
  ~Fixture() {
    ui.reset();
    rt.reset();
  }
};

void BM_UILayout200(benchmark::State& state) {
  Fixture f;
  for (auto _ : state)
    f.ui->UpdateLayout();
  // Counts the rows' 200 elements per pass, so the reported rate is per element.
  state.SetItemsProcessed(state.iterations() * 200);
}
// Each repetition calls the function again and so builds a fresh Fixture; only the aggregates over
// the five are printed.
BENCHMARK(BM_UILayout200)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UILayoutAndDrawList200(benchmark::State& state) {
  Fixture f;
  // Overwritten on each pass, so the counters show the last draw list, not a sum.
  size_t commands = 0, vertices = 0;
  for (auto _ : state) {
    const Engine::UI::DrawList& list = f.ui->BuildDrawList();
    commands = list.Commands().size();
    vertices = list.Vertices().size();
  }
  state.counters["commands"] = static_cast<double>(commands);
  state.counters["vertices"] = static_cast<double>(vertices);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_UILayoutAndDrawList200)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole engine frame of the screen: the selectables' late updates and the render phase.
void BM_UIEngineFrame200(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.rt->Tick();
}
BENCHMARK(BM_UIEngineFrame200)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UIRaycast200(benchmark::State& state) {
  Fixture f;
  float y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.ui->Raycast({640, y}));
    // Sweeps down the middle of the 1280 wide screen in steps of 7: 0, 7, ... 714, 721, then back
    // to 0, so the hits spread over many rows instead of repeating one.
    y = y > 719 ? 0 : y + 7;
  }
}
BENCHMARK(BM_UIRaycast200)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UIFrameWithOneChangedLabel200(benchmark::State& state) {
  Fixture f;
  auto* price = f.rt->ActiveScene().Find("Canvas/List/Row7/Price")->GetComponent<Engine::UI::Text>();
  int n = 0;
  std::string texts[2] = {"1 250", "1 500"};
  for (auto _ : state) {
    // The index alternates 1, 0, 1, ..., so each pass sets a text that differs from the one in
    // place.
    price->SetText(texts[++n & 1]);
    f.ui->BuildDrawList();
  }
}
BENCHMARK(BM_UIFrameWithOneChangedLabel200)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
