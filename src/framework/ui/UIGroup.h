// One form group: its name, depth and pause switch, its helper, and its open forms from the topmost down.
// Whenever the stack changes the group tells every form its new depth, covers all but the topmost, and
// pauses those beneath a form that pauses what it covers. Owned by the UIManager.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "framework/ui/IUIGroupHelper.h"
#include "framework/ui/UIFormLogic.h"

namespace Engine {
class SceneObject;
}

namespace Framework {

class UIGroup {
public:
    // `root` is the group's object, under which its forms live; `helper` sits on it.
    UIGroup(std::string name, int depth, Engine::SceneObject& root, IUIGroupHelper& helper);
    UIGroup(const UIGroup&) = delete;
    UIGroup& operator=(const UIGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    // Tells the helper and every form of the group.
    void SetDepth(int depth);
    bool Pause() const { return m_Pause; }
    // Pauses (or resumes) every form of the group.
    void SetPause(bool pause);
    IUIGroupHelper& Helper() const { return m_Helper; }
    Engine::SceneObject* Root() const { return m_Root.Get(); }

    int UIFormCount() const { return static_cast<int>(m_Forms.size()); }
    // The topmost form, or none.
    UIFormLogic* CurrentUIForm() const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
    UIFormLogic* GetUIForm(int serialId) const;
    // The topmost form of that asset, or none.
    UIFormLogic* GetUIForm(std::string_view assetName) const;
    // Appends the forms from the topmost down.
    void GetAllUIForms(std::vector<UIFormLogic*>& out) const;

private:
    friend class UIManager;

    void AddUIForm(UIFormLogic& form);
    // Covers and pauses the form if it is not yet, then forgets it.
    void RemoveUIForm(UIFormLogic& form);
    void RefocusUIForm(UIFormLogic& form);
    void Refresh();
    void Update(float elapseSeconds, float realElapseSeconds);

    static void Cover(UIFormLogic& form, bool covered);
    static void PauseForm(UIFormLogic& form, bool paused);
    // Sets the form's flag and runs the hook of the new state, unless it is in that state already.
    static void Switch(UIFormLogic& form, bool& state, bool on, void (UIFormLogic::*onHook)(),
                       void (UIFormLogic::*offHook)());

    std::string m_Name;
    int m_Depth;
    bool m_Pause = false;
    Engine::Ref<Engine::SceneObject> m_Root;
    IUIGroupHelper& m_Helper;
    std::vector<Engine::Ref<UIFormLogic>> m_Forms;     // topmost first
    std::vector<Engine::Ref<UIFormLogic>> m_Updating;  // the frame's copy, kept so updates allocate nothing
};

}  // namespace Framework
