/*
 * Opens, finds and closes forms by table id, and fades canvas groups. An id is turned into an
 * asset path through its table row, and the form manager is then asked by that path, so opening
 * and finding must build the path in the same way. The overloads taking a UIFormId cast it to the
 * table's integer id.
 */
#include "game/ui/UIExtension.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "framework/datatable/DataTableManager.h"
#include "game/datatables/DRUIForm.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/ui/BaseForm.h"
#include "game/ui/FormService.h"

namespace GameMain {

namespace {
const DRUIForm* FindRow(int uiFormId) {
    Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRUIForm>() : nullptr;
    return table ? table->GetDataRow(uiFormId) : nullptr;
}
}  // namespace

// The cast gives null both when no UI service is set and when the service is of another class than
// FormService.
Framework::UIManager* UIExtension::FormManager() {
    auto* service = dynamic_cast<FormService*>(GameEntry::UI());
    return service ? &service->Manager() : nullptr;
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIManager& ui, UIFormId uiFormId,
                                           Framework::UserData userData) {
    return OpenUIForm(ui, static_cast<int>(uiFormId), userData);
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIManager& ui, int uiFormId,
                                           Framework::UserData userData) {
    const DRUIForm* row = FindRow(uiFormId);
    if (!row) {
        Engine::Log::Warning("Can not load UI form '{0}' from data table.", uiFormId);
        return std::nullopt;
    }
    const std::string assetPath = AssetUtility::GetUIFormAsset(row->AssetName());
    // The loading check matters as much as the open one: a second request made while the asset
    // still loads would otherwise open a second copy.
    if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(assetPath) || ui.HasUIForm(assetPath)))
        return std::nullopt;
    return ui.OpenUIForm(assetPath, row->UIGroupName(), Constant::AssetPriority::UIFormAsset,
                         row->PauseCoveredUIForm(), userData);
}

// A missing row gives null without a warning, unlike OpenUIForm, so testing for a form stays
// quiet. Without a group name the whole manager is searched; an unknown group name finds nothing.
Framework::UIFormLogic* UIExtension::FindUIForm(Framework::UIManager& ui, int uiFormId,
                                                std::optional<std::string_view> uiGroupName) {
    const DRUIForm* row = FindRow(uiFormId);
    if (!row) return nullptr;
    const std::string assetPath = AssetUtility::GetUIFormAsset(row->AssetName());
    if (!uiGroupName) return ui.GetUIForm(assetPath);
    const Framework::UIGroup* group = ui.GetUIGroup(*uiGroupName);
    return group ? group->GetUIForm(assetPath) : nullptr;
}

// Also null when the open form's logic isn't a BaseForm, so HasUIForm can be true for an id where
// this returns none.
BaseForm* UIExtension::GetUIForm(Framework::UIManager& ui, UIFormId uiFormId,
                                 std::optional<std::string_view> uiGroupName) {
    return dynamic_cast<BaseForm*>(FindUIForm(ui, static_cast<int>(uiFormId), uiGroupName));
}

bool UIExtension::HasUIForm(Framework::UIManager& ui, UIFormId uiFormId,
                            std::optional<std::string_view> uiGroupName) {
    return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

bool UIExtension::HasUIForm(Framework::UIManager& ui, int uiFormId,
                            std::optional<std::string_view> uiGroupName) {
    return FindUIForm(ui, uiFormId, uiGroupName) != nullptr;
}

void UIExtension::CloseUIForm(Framework::UIManager& ui, BaseForm& uiForm) {
    ui.CloseUIForm(uiForm);
}

Engine::Sequence UIExtension::FadeToAlpha(Engine::Ref<Engine::CanvasGroup> canvasGroup, float alpha,
                                          float duration, std::function<void()> then) {
    if (!canvasGroup) co_return;
    float elapsed = 0;
    // The fade begins at the alpha the group has now, so one started halfway through another
    // doesn't jump. From 0.4 to 0 over 0.5 seconds, a first frame of 0.1 seconds gives 0.32.
    const float start = canvasGroup->Alpha();
    // A duration of 0 or less skips the loop, so the division by it is never reached.
    while (elapsed < duration) {
        elapsed += canvasGroup->GetTime().DeltaTime;
        canvasGroup->SetAlpha(Engine::Lerp(start, alpha, Engine::Clamp01(elapsed / duration)));
        co_await Engine::EndOfFrame();
        // The group may be destroyed while the sequence waits for the frame's end, so the
        // reference is tested again before use. In that case `then` is not called.
        if (!canvasGroup) co_return;
    }
    canvasGroup->SetAlpha(alpha);
    if (then) then();
}

}  // namespace GameMain
