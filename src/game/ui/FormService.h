// GameEntry.UI as the shell sees it: the shell's form operations answered by the form manager through
// UIExtension. Owned by GameUI beside the manager it serves.
#pragma once

#include "framework/ui/UIManager.h"
#include "game/shell/IFormService.h"

namespace GameMain {

class FormService final : public IFormService {
public:
    explicit FormService(Framework::UIManager& manager) : m_Manager(manager) {}

    Framework::UIManager& Manager() const { return m_Manager; }

    std::optional<int> OpenUIForm(UIFormId uiFormId) override;
    bool HasUIForm(UIFormId uiFormId) const override;
    void CloseUIForm(UIFormId uiFormId) override;
    bool IsLoadingUIForm(int serialId) const override { return m_Manager.IsLoadingUIForm(serialId); }
    ISceneWaitForm* GetSceneWaitForm(int serialId) override;
    void CloseAllLoadedUIForms(std::optional<int> exceptSerialId) override;
    void CloseAllLoadingUIForms() override { m_Manager.CloseAllLoadingUIForms(); }

private:
    Framework::UIManager& m_Manager;
};

}  // namespace GameMain
