/*
 * Binds the names used in form files to the members of the result forms and their helper
 * components. The strings are the contract with those files: a changed string no longer matches
 * them, while a member can be renamed behind its string. The function reaches private members as a
 * friend of their classes, so its signature must match their friend declarations.
 */
#include "game/ui/results/ResultFormComponents.h"

#include "engine/TypeRegistry.h"
#include "game/ui/results/CoinFlight.h"
#include "game/ui/results/FailForm.h"
#include "game/ui/results/FinishAllForm.h"
#include "game/ui/results/SkinReveal.h"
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
        .Field("m_ADBtns", &SuccessForm::m_ADBtns)
        .Field("m_CoinFlight", &SuccessForm::m_CoinFlight)
        .Field("m_SkinReveal", &SuccessForm::m_SkinReveal);
    types.Register<SkinReveal>("SkinReveal")
        .Field("m_Picture", &SkinReveal::m_Picture)
        .Field("m_PictureFormat", &SkinReveal::m_PictureFormat)
        .Field("m_Name", &SkinReveal::m_Name)
        .Field("m_UnlockedFormat", &SkinReveal::m_UnlockedFormat)
        .Field("m_OwnedFormat", &SkinReveal::m_OwnedFormat)
        .Field("m_Rays", &SkinReveal::m_Rays)
        .Field("m_Covers", &SkinReveal::m_Covers);
    // The order of m_Coins in the form file is the order in which the coins leave.
    types.Register<CoinFlight>("CoinFlight")
        .Field("m_Coins", &CoinFlight::m_Coins)
        .Field("m_From", &CoinFlight::m_From)
        .Field("m_To", &CoinFlight::m_To)
        .Field("m_Counter", &CoinFlight::m_Counter);
    // The sequence handle is run-time state, set in OnOpen and cleared in OnClose, and has no name
    // here.
    types.Register<FailForm>("FailForm")
        .Field("m_TimeText", &FailForm::m_TimeText)
        .Field("m_TimeCircle", &FailForm::m_TimeCircle)
        .Field("m_TipBtnRect", &FailForm::m_TipBtnRect)
        .Field("m_RefuseBtnRect", &FailForm::m_RefuseBtnRect);
    // m_RectHeight and m_RectYTop are measured from the cover in OnInit, so they are not fields
    // either.
    types.Register<FinishAllForm>("FinishAllForm")
        .Field("m_MaskRect", &FinishAllForm::m_MaskRect)
        .Field("m_MaskImage", &FinishAllForm::m_MaskImage)
        .Field("m_ButtonsCanvasGroup", &FinishAllForm::m_ButtonsCanvasGroup)
        .Field("m_FadeTime", &FinishAllForm::m_FadeTime);
}

}  // namespace GameMain
