// A World with a UI system on a 1080 x 1920 screen and helpers that build canvases and elements in code,
// for the toolkit's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace Engine::UITest {

class UIScene : public ::testing::Test {
protected:
    static constexpr Vec2 Screen{1080, 1920};

    UIScene() {
        m_UI.SetScreen(Screen, {0, 0, Screen.x, Screen.y});
        RegisterUIComponents(m_Types);
    }

    // A root canvas over the whole screen that the pointer can hit.
    SceneObject& RootCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject& root = m_World.CreateObject(name);
        root.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        root.AddComponent<GraphicRaycaster>();
        return root;
    }
    // A child element of `size` centred at `at` (canvas units from the parent's centre).
    SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
        SceneObject& o = m_World.CreateObject(name, &parent.GetTransform());
        RectTransform& rect = o.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        return o;
    }
    UIImage& Box(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
        return Element(parent, name, at, size).AddComponent<UIImage>();
    }
    // The name of what the pointer hits at a point in screen pixels, or "none".
    std::string HitName(Vec2 screenPoint) {
        Ref<Object> hit = m_UI.HitTest(screenPoint);
        auto* object = dynamic_cast<SceneObject*>(hit.Get());
        return object ? object->Name() : "none";
    }
    // An object written as in a form file, made live under `parent`.
    SceneObject& Load(const std::string& json, SceneObject& parent) {
        Json doc = SceneLoader::Parse(json, "test");
        SceneLoader loader(m_World, m_Types, [&doc](std::string_view) -> const Json& { return doc; });
        return loader.Instantiate("test", &parent.GetTransform(), {}, {});
    }
    void Frame() { m_World.Frame(1.0f / 60); }

    TypeRegistry m_Types;
    World m_World;
    UISystem m_UI{m_World};
};

}  // namespace Engine::UITest
