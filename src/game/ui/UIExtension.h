// The game's form helpers over the form manager: open a form by its UIFormId through the form table
// (asset, group, single-instance and pause rules), find, test and close forms by id, and fade a form's
// canvas group as a timed step sequence. Static only; main thread.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/resource/UserData.h"
#include "framework/ui/UIManager.h"
#include "game/shell/UIFormId.h"

namespace GameMain {

class BaseForm;

class UIExtension {
public:
    // The form manager of GameEntry.UI; none while no form layer is installed.
    static Framework::UIManager* FormManager();

    // The serial id of the form opened, or none: no table row (a warning), or a single-instance form that
    // is already open or loading.
    static std::optional<int> OpenUIForm(Framework::UIManager& ui, UIFormId uiFormId,
                                         Framework::UserData userData = {});
    static std::optional<int> OpenUIForm(Framework::UIManager& ui, int uiFormId,
                                         Framework::UserData userData = {});
    // The open form of that id (in that group, when one is named), or none.
    static BaseForm* GetUIForm(Framework::UIManager& ui, UIFormId uiFormId,
                               std::optional<std::string_view> uiGroupName = std::nullopt);
    static bool HasUIForm(Framework::UIManager& ui, UIFormId uiFormId,
                          std::optional<std::string_view> uiGroupName = std::nullopt);
    static bool HasUIForm(Framework::UIManager& ui, int uiFormId,
                          std::optional<std::string_view> uiGroupName = std::nullopt);
    // Closes the form at once.
    static void CloseUIForm(Framework::UIManager& ui, BaseForm& uiForm);

    // Moves the group's alpha linearly to `alpha` over `duration` seconds of game time, a step at the end of
    // each frame, and sets it exactly at the end; then calls `then` if given. Run it on the form that owns
    // the group; a duration of 0 or less sets the alpha at once.
    static Engine::Sequence FadeToAlpha(Engine::Ref<Engine::CanvasGroup> canvasGroup, float alpha,
                                        float duration, std::function<void()> then = {});

private:
    static Framework::UIFormLogic* FindUIForm(Framework::UIManager& ui, int uiFormId,
                                              std::optional<std::string_view> uiGroupName);
};

}  // namespace GameMain
