// The form operations that the shell's procedures make. The form layer builds on the shell, so the shell
// reaches it through this interface: the form layer installs an implementation in GameEntry (the UI entry),
// and with none installed the procedures simply run without forms.
#pragma once

#include <optional>

#include "game/shell/ISceneWaitForm.h"
#include "game/shell/UIFormId.h"

namespace GameMain {

class IFormService {
public:
    virtual ~IFormService() = default;

    // Opens the form with that id by its row in the form table; the serial id of the opened form, or none
    // when nothing opened (no row, or a single-instance form already open or loading).
    virtual std::optional<int> OpenUIForm(UIFormId uiFormId) = 0;
    virtual bool HasUIForm(UIFormId uiFormId) const = 0;
    // Closes the open form of that id, if there is one.
    virtual void CloseUIForm(UIFormId uiFormId) = 0;
    virtual bool IsLoadingUIForm(int serialId) const = 0;
    // The open form of that serial id as a scene-wait form; none when it is not one or is gone. Ask again
    // each frame rather than keep it.
    virtual ISceneWaitForm* GetSceneWaitForm(int serialId) = 0;
    // Closes every open form but the one with serial id exceptSerialId (none: every form).
    virtual void CloseAllLoadedUIForms(std::optional<int> exceptSerialId) = 0;
    virtual void CloseAllLoadingUIForms() = 0;
};

}  // namespace GameMain
