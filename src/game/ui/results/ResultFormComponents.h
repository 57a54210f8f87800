// Teaches form files the result forms: "SuccessForm" (m_RoleImage, m_CoinText, m_FourClaimRect, m_NextRect,
// m_CoinADButtonObj, m_SkinADButtonObj, m_ADBtns), "FailForm" (m_TimeText, m_TimeCircle, m_TipBtnRect,
// m_RefuseBtnRect) and "FinishAllForm" (m_MaskRect, m_MaskImage, m_ButtonsCanvasGroup, m_FadeTime). Call once
// per registry before any form is built; the files also use the UI toolkit's types.
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

void RegisterResultFormComponents(Engine::TypeRegistry& types);

}  // namespace GameMain
