/*
 * Passes the shell's form calls on to the form manager: those that name a form by UIFormId go
 * through UIExtension, those that use serial ids go to the manager directly.
 */
#include "game/ui/FormService.h"

#include "game/ui/BaseForm.h"
#include "game/ui/UIExtension.h"

namespace GameMain {

std::optional<int> FormService::OpenUIForm(UIFormId uiFormId) {
    return UIExtension::OpenUIForm(m_Manager, uiFormId);
}

bool FormService::HasUIForm(UIFormId uiFormId) const {
    return UIExtension::HasUIForm(m_Manager, uiFormId);
}

void FormService::CloseUIForm(UIFormId uiFormId) {
    if (BaseForm* form = UIExtension::GetUIForm(m_Manager, uiFormId))
        UIExtension::CloseUIForm(m_Manager, *form);
}

ISceneWaitForm* FormService::GetSceneWaitForm(int serialId) {
    // A form that is not an ISceneWaitForm gives null, so the caller must check.
    return dynamic_cast<ISceneWaitForm*>(m_Manager.GetUIForm(serialId));
}

void FormService::CloseAllLoadedUIForms(std::optional<int> exceptSerialId) {
    // An empty exceptSerialId differs from every serial id, so then no form is spared. Available
    // is asked at each turn, which passes over a form that an earlier close in this loop made
    // unavailable.
    for (Framework::UIFormLogic* form : m_Manager.GetAllLoadedUIForms())
        if (form->Available() && form->SerialId() != exceptSerialId) m_Manager.CloseUIForm(*form);
}

}  // namespace GameMain
