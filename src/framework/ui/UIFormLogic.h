// Base of every form's behaviour: a component on the form's root object that the form manager drives
// through the hooks below, in this order over a form's life: OnInit once per instance, then per opening
// OnOpen ... OnClose, with OnPause/OnResume, OnCover/OnReveal, OnRefocus, OnDepthChanged and OnUpdate in
// between, and OnRecycle when the closed instance goes back to the pool. It also offers the form's button
// handlers by name. Owned by its object; the manager owns the object.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/ButtonHandlers.h"
#include "framework/resource/UserData.h"

namespace Framework {

class UIGroup;
class UIManager;

class UIFormLogic : public Engine::Component, public Engine::IButtonHandlerOwner {
public:
    // Given by the manager at each opening; 0 before the first.
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_AssetName; }
    const std::string& Name() const;
    // Open and not yet closed.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Visible; }
    // Shows or hides the form's object (hiding ends the sequences running on it).
    void SetVisible(bool visible);
    UIGroup* GetUIGroup() const { return m_Group; }
    int DepthInUIGroup() const { return m_DepthInUIGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
    bool IsPaused() const { return m_Paused; }
    bool IsCovered() const { return m_Covered; }
    // The manager that opened the form; none before its first opening.
    UIManager* Manager() const { return m_Manager; }

    const Engine::ButtonHandlers& ClickHandlers() const override { return m_Handlers; }

    std::string_view TypeName() const override { return "UIFormLogic"; }

protected:
    friend class UIGroup;
    friend class UIManager;

    // Records the layer the form was loaded with.
    virtual void OnInit(UserData userData);
    virtual void OnRecycle() {}
    // Shows the form.
    virtual void OnOpen(UserData userData);
    // Puts the loaded layer back and hides the form.
    virtual void OnClose(bool isShutdown, UserData userData);
    // Hides the form.
    virtual void OnPause();
    // Shows the form.
    virtual void OnResume();
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(UserData /*userData*/) {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

    // Where a form registers its button handlers, usually in OnInit.
    Engine::ButtonHandlers& Handlers() { return m_Handlers; }

private:
    Engine::ButtonHandlers m_Handlers;
    std::string m_AssetName;
    UIManager* m_Manager = nullptr;
    UIGroup* m_Group = nullptr;
    int m_SerialId = 0;
    int m_DepthInUIGroup = 0;
    int m_OriginalLayer = 0;
    bool m_PauseCoveredUIForm = false;
    bool m_Available = false;
    bool m_Visible = false;
    bool m_Paused = false;
    bool m_Covered = false;
};

}  // namespace Framework
