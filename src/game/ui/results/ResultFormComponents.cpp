#include "game/ui/results/ResultFormComponents.h"

#include "engine/TypeRegistry.h"
#include "game/ui/results/FailForm.h"
#include "game/ui/results/FinishAllForm.h"
#include "game/ui/results/SuccessForm.h"

namespace GameMain {

void RegisterResultFormComponents(Engine::TypeRegistry& types) {
    types.Register<SuccessForm>("SuccessForm")
        .Field("m_RoleImage", &SuccessForm::m_RoleImage)
        .Field("m_CoinText", &SuccessForm::m_CoinText)
        .Field("m_FourClaimRect", &SuccessForm::m_FourClaimRect)
        .Field("m_NextRect", &SuccessForm::m_NextRect)
        .Field("m_CoinADButtonObj", &SuccessForm::m_CoinADButtonObj)
        .Field("m_SkinADButtonObj", &SuccessForm::m_SkinADButtonObj)
        .Field("m_ADBtns", &SuccessForm::m_ADBtns);
    types.Register<FailForm>("FailForm")
        .Field("m_TimeText", &FailForm::m_TimeText)
        .Field("m_TimeCircle", &FailForm::m_TimeCircle)
        .Field("m_TipBtnRect", &FailForm::m_TipBtnRect)
        .Field("m_RefuseBtnRect", &FailForm::m_RefuseBtnRect);
    types.Register<FinishAllForm>("FinishAllForm")
        .Field("m_MaskRect", &FinishAllForm::m_MaskRect)
        .Field("m_MaskImage", &FinishAllForm::m_MaskImage)
        .Field("m_ButtonsCanvasGroup", &FinishAllForm::m_ButtonsCanvasGroup)
        .Field("m_FadeTime", &FinishAllForm::m_FadeTime);
}

}  // namespace GameMain
