// A World with the resource, scene and form managers over a temporary asset folder, a form logic that
// writes every hook into a journal, and a frame step that runs the services as the game's loop does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "engine/ui/UIComponents.h"
#include "framework/resource/ResourceManager.h"
#include "framework/ui/UIManager.h"
#include "framework_support/TempDirectory.h"

namespace FrameworkTest {

using Journal = std::vector<std::string>;

// Writes "<object>.<hook>" for each hook; the depth hook as "<object>.Depth(<group>,<depth>)".
class JournalForm : public Framework::UIFormLogic {
public:
    // The type registry makes the forms from their JSON, so the journal reaches them through this
    // static and not through a constructor. While it is null the hooks write nothing.
    static inline Journal* s_Journal = nullptr;
    // Counted and not journalled: an entry for each frame would drown the hook sequences that the
    // tests compare exactly.
    int m_Updates = 0;

protected:
    void Write(const std::string& hook) {
        if (s_Journal) s_Journal->push_back(Name() + "." + hook);
    }
    void OnInit(Framework::UserData data) override {
        UIFormLogic::OnInit(data);
        Write("Init");
    }
    void OnRecycle() override { Write("Recycle"); }
    void OnOpen(Framework::UserData data) override {
        UIFormLogic::OnOpen(data);
        Write("Open");
    }
    void OnClose(bool isShutdown, Framework::UserData data) override {
        // The suffix tells a form closed by its manager's destruction from one closed on request;
        // a form C gives "C.Close(shutdown)" in the first case and "C.Close" in the second.
        Write(isShutdown ? "Close(shutdown)" : "Close");
        UIFormLogic::OnClose(isShutdown, data);
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        Write("Pause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        Write("Resume");
    }
    void OnCover() override { Write("Cover"); }
    void OnReveal() override { Write("Reveal"); }
    void OnRefocus(Framework::UserData) override { Write("Refocus"); }
    void OnUpdate(float, float) override { ++m_Updates; }
    void OnDepthChanged(int group, int depth) override {
        Write("Depth(" + std::to_string(group) + "," + std::to_string(depth) + ")");
    }
};

class FormRig : public testing::Test {
protected:
    FormRig() {
        Engine::RegisterUIComponents(m_Types);
        m_Types.Register<JournalForm>("JournalForm");
        JournalForm::s_Journal = &m_Journal;
        // The component types are registered above because a template names them by string, and
        // the name must be known by the time a form is built from it.
        for (const char* name : {"A", "B", "C"}) WriteForm(name);
        m_Manager.AddUIGroup("Default", 0);
        m_Manager.AddUIGroup("Top", 1);
    }
    // This runs before the members are destroyed, so forms still open when m_Manager goes away
    // find no journal and write nothing.
    ~FormRig() override { JournalForm::s_Journal = nullptr; }

    static std::string PathOf(const std::string& name) {
        return "Assets/GameMain/UI/UIForms/" + name + ".json";
    }
    void WriteForm(const std::string& name) {
        // The temporary folder stands for "Assets" itself, so the file is written without that
        // prefix while PathOf, which gives the manager's name for it, includes it.
        m_Assets.Write("GameMain/UI/UIForms/" + name + ".json",
                       R"({"name": ")" + name +
                           R"(", "components": [{"type": "RectTransform"}, {"type": "JournalForm"}]})");
    }
    // Gives the serial id at the time of the request, when the form may still be loading; it is
    // empty when the manager refuses, as for an unknown group.
    std::optional<int> Open(const std::string& name, bool pauseCovered = false,
                            const char* group = "Default") {
        return m_Manager.OpenUIForm(PathOf(name), group, 0, pauseCovered);
    }
    // Opens and loads it; the form of that name.
    JournalForm& OpenNow(const std::string& name, bool pauseCovered = false, const char* group = "Default") {
        std::optional<int> serial = Open(name, pauseCovered, group);
        EXPECT_TRUE(serial);
        Frame();
        auto* form = dynamic_cast<JournalForm*>(m_Manager.GetUIForm(serial.value_or(0)));
        EXPECT_TRUE(form) << name << " did not open";
        return *form;
    }
    void Frame() {
        // Loads are delivered here, and a waiting form opens inside this call, so it comes before
        // the manager's update. That is why OpenNow needs just one frame.
        m_Resource.Update();
        m_Manager.Update(1.0f / 60, 1.0f / 60);
        m_World.Frame(1.0f / 60);
    }

    // The order of the members matters: the resource manager is built from this folder's path and
    // the form manager from the world, types and resources. Destruction runs in reverse, so the
    // form manager goes first, while all it refers to still exists.
    TempDirectory m_Assets;
    Journal m_Journal;
    Engine::TypeRegistry m_Types;
    Engine::World m_World;
    Framework::ResourceManager m_Resource{Framework::AssetRoot(m_Assets.Path())};
    Framework::UIManager m_Manager{m_World, m_Types, m_Resource};
};

}  // namespace FrameworkTest
