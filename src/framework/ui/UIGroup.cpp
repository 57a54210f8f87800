/*
 * Keeps a stack of open forms and turns changes in it into hook calls. UIManager adds, removes or
 * refocuses a form and then calls Refresh, which works out depth, pause and cover for the whole
 * stack from the top. Switch compares the result with the form's flags, so a hook runs just when
 * its state changes.
 */
#include "framework/ui/UIGroup.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace Framework {

UIGroup::UIGroup(std::string name, int depth, Engine::SceneObject& root, IUIGroupHelper& helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Root(root), m_Helper(helper) {
    // Needed here because SetDepth returns early for an unchanged depth.
    m_Helper.SetDepth(depth);
}

void UIGroup::SetDepth(int depth) {
    if (depth == m_Depth) return;
    m_Depth = depth;
    m_Helper.SetDepth(depth);
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (pause == m_Pause) return;
    m_Pause = pause;
    Refresh();
}

UIFormLogic* UIGroup::CurrentUIForm() const {
    return m_Forms.empty() ? nullptr : m_Forms.front().Get();
}

UIFormLogic* UIGroup::GetUIForm(int serialId) const {
    for (const auto& form : m_Forms)
        if (form && form->SerialId() == serialId) return form.Get();
    return nullptr;
}

UIFormLogic* UIGroup::GetUIForm(std::string_view assetName) const {
    for (const auto& form : m_Forms)
        if (form && form->UIFormAssetName() == assetName) return form.Get();
    return nullptr;
}

void UIGroup::GetAllUIForms(std::vector<UIFormLogic*>& out) const {
    for (const auto& form : m_Forms)
        if (form) out.push_back(form.Get());
}

void UIGroup::AddUIForm(UIFormLogic& form) {
    // RemoveUIForm leaves both flags set. Clearing them means a reopened form on top gets no
    // OnResume or OnReveal straight after OnOpen.
    form.m_Paused = false;
    form.m_Covered = false;
    m_Forms.insert(m_Forms.begin(), Engine::Ref<UIFormLogic>(form));
}

void UIGroup::RemoveUIForm(UIFormLogic& form) {
    // Leaving goes cover, then pause, the reverse of Refresh, which resumes before it reveals.
    Cover(form, true);
    PauseForm(form, true);
    std::erase_if(m_Forms, [&form](const auto& f) { return f.Get() == &form || !f; });
}

void UIGroup::RefocusUIForm(UIFormLogic& form) {
    auto found =
        std::find_if(m_Forms.begin(), m_Forms.end(), [&form](const auto& f) { return f.Get() == &form; });
    if (found == m_Forms.end()) return;
    // Brings the form to the front and keeps the order of the rest: refocusing C in A, B, C gives
    // C, A, B.
    std::rotate(m_Forms.begin(), found, found + 1);
}

// From the topmost down: depths count down from the number of forms; the first form that is not paused
// is the one uncovered; everything below a form that pauses what it covers (or in a paused group) pauses.
void UIGroup::Refresh() {
    // A copy of its own: a hook may close a form, which refreshes again inside this walk.
    const std::vector<Engine::Ref<UIFormLogic>> walking = m_Forms;
    // If A lies over B and pauses what it covers, A gets depth 2 and stays active, while B gets
    // depth 1 and is covered and paused.
    bool pauseBelow = m_Pause;
    bool coverBelow = false;
    int depth = static_cast<int>(walking.size());
    for (const auto& ref : walking) {
        UIFormLogic* form = ref.Get();
        if (!form || !GetUIForm(form->SerialId())) continue;  // closed by an earlier form's hook
        form->m_DepthInUIGroup = depth;
        form->OnDepthChanged(m_Depth, depth--);
        if (pauseBelow) {
            Cover(*form, true);
            PauseForm(*form, true);
            continue;
        }
        PauseForm(*form, false);
        Cover(*form, coverBelow);
        coverBelow = true;
        if (form->PauseCoveredUIForm()) pauseBelow = true;
    }
}

void UIGroup::Update(float elapseSeconds, float realElapseSeconds) {
    // OnUpdate may open or close forms, which would invalidate a walk over m_Forms itself. Forms
    // closed meanwhile fail the serial id lookup.
    m_Updating = m_Forms;
    for (const auto& ref : m_Updating)
        if (UIFormLogic* form = ref.Get(); form && !form->IsPaused() && GetUIForm(form->SerialId()))
            form->OnUpdate(elapseSeconds, realElapseSeconds);
    m_Updating.clear();
}

void UIGroup::Cover(UIFormLogic& form, bool covered) {
    Switch(form, form.m_Covered, covered, &UIFormLogic::OnCover, &UIFormLogic::OnReveal);
}

void UIGroup::PauseForm(UIFormLogic& form, bool paused) {
    Switch(form, form.m_Paused, paused, &UIFormLogic::OnPause, &UIFormLogic::OnResume);
}

void UIGroup::Switch(UIFormLogic& form, bool& state, bool on, void (UIFormLogic::*onHook)(),
                     void (UIFormLogic::*offHook)()) {
    if (state == on) return;
    // Set before the hook runs, so a refresh started from inside the hook does not run it twice.
    state = on;
    (form.*(on ? onHook : offHook))();
}

}  // namespace Framework
