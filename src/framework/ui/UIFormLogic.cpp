/*
 * Supplies the default hooks: opening and resuming show the form, pausing and closing hide it.
 */
#include "framework/ui/UIFormLogic.h"

#include "engine/SceneObject.h"

namespace Framework {

const std::string& UIFormLogic::Name() const {
    return Owner().Name();
}

void UIFormLogic::SetVisible(bool visible) {
    m_Visible = visible;
    Owner().SetActive(visible);
}

void UIFormLogic::OnInit(UserData) {
    // A pooled form keeps this value, since reopening does not run OnInit again.
    m_OriginalLayer = Owner().Layer();
}

void UIFormLogic::OnOpen(UserData) {
    m_Available = true;
    SetVisible(true);
}

void UIFormLogic::OnClose(bool, UserData) {
    Owner().SetLayer(m_OriginalLayer);
    m_Available = false;
    SetVisible(false);
}

void UIFormLogic::OnPause() {
    SetVisible(false);
}

void UIFormLogic::OnResume() {
    SetVisible(true);
}

}  // namespace Framework
