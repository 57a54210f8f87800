#include "game/ui/SceneWaitForm.h"

#include "game/ui/UIExtension.h"

namespace GameMain {

void SceneWaitForm::OnOpen(Framework::UserData userData) {
    BaseForm::OnOpen(userData);
    m_Time = 0;
    m_IsOpen = true;
    m_NeedPause = false;
    UpdateMaterialTime();
}

void SceneWaitForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_NeedPause) return;
    if (m_Time >= 2) {
        m_NeedPause = true;
        m_Time = 2;
        UpdateMaterialTime();
        if (!m_IsOpen) Close(true);
        return;
    }
    UpdateMaterialTime();
    m_Time += elapseSeconds * m_LineSpeed;
}

void SceneWaitForm::EffectClose() {
    m_Time = 0;
    m_IsOpen = false;
    m_NeedPause = false;
}

void SceneWaitForm::UpdateMaterialTime() {
    if (!m_EffectImage) return;
    const float effectTime = m_IsOpen ? 2 - m_Time : m_Time;
    m_EffectImage->SetAlpha(1 - effectTime / 2);
}

}  // namespace GameMain
