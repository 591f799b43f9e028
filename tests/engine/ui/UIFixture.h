#pragma once
// A headless engine with the interface system installed, at a chosen screen size, and a few
// helpers for authored interface scenes.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestSupport.h"

namespace UITests {

// A laid-out rectangle, to a thousandth of a pixel.
inline void ExpectRect(const Engine::UI::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

struct UIFixture {
  explicit UIFixture(int width = 1280, int height = 720,
                     const std::string& fontFolder = Engine::UI::FontLibrary::kSystemFolder) {
    Engine::Screen::SetSize(width, height);
    ui = std::make_unique<Engine::UI::UISystem>(engine.Rt(), fontFolder);
  }

  // A scene holding one canvas (reference resolution = the screen size unless given) whose
  // children are `children` (a JSON array body).
  void LoadCanvas(const std::string& children, const std::string& scaler = "") {
    std::string s =
        scaler.empty() ? R"({"type": "CanvasScaler", "ReferenceResolution": [1280, 720]})" : scaler;
    engine.LoadScene(
        R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, )" +
        s + R"(], "children": [)" + children + "]}]}");
  }

  Engine::SceneObject& Get(const std::string& path) {
    Engine::SceneObject* o = engine.Rt().ActiveScene().Find(path);
    if (o == nullptr) throw std::runtime_error("no object at " + path);
    return *o;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* c = Get(path).GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("no component at " + path);
    return *c;
  }
  Engine::UI::Rect ScreenRect(const std::string& path) {
    ui->UpdateLayout();
    return Get<Engine::UI::RectTransform>(path).ScreenRect();
  }
  Engine::Vector2 Center(const std::string& path) { return ScreenRect(path).Center(); }
  Engine::UI::EventSystem& Events() { return ui->Events(); }

  TestSupport::HeadlessEngine engine;
  std::unique_ptr<Engine::UI::UISystem> ui;
};

// A JSON node of an interface object: a rect transform with the given fields plus extra
// components and children.
inline std::string Node(const std::string& name, const std::string& rect, const std::string& components = "",
                        const std::string& children = "") {
  std::string c = R"({"type": "RectTransform")" + (rect.empty() ? "" : ", " + rect) + "}";
  if (!components.empty()) c += ", " + components;
  std::string out = R"({"name": ")" + name + R"(", "components": [)" + c + "]";
  if (!children.empty()) out += R"(, "children": [)" + children + "]";
  return out + "}";
}

}  // namespace UITests
