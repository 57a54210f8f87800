/*
 * Plays the closing presentation in two steps and then takes the player's choice. OnOpen hides the
 * buttons and starts Unroll, which grows the cover to its authored height; its end runs Reveal,
 * which fades the cover out and the buttons in. The tweens are started on the cover, its image and
 * the button group, and StopAnimations kills them by those same three.
 */
#include "game/ui/results/FinishAllForm.h"

#include "game/platform/Opener.h"
#include "game/shell/Constant.h"
#include "game/shell/GameSettingData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/results/ResultForms.h"

namespace GameMain {

void FinishAllForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    Handlers().Add("OnClickRestartButton", [this] { OnClickRestartButton(); });
    Handlers().Add("OnClickQQButton", [this] { OnClickQQButton(); });
    // An opener set before this point is kept.
    if (!m_LinkOpener) m_LinkOpener = [](std::string_view address) { return Opener::OpenURL(address); };
    // The cover's measurements must stay last here, since a form without a cover leaves at this
    // line.
    if (!m_MaskRect) return;
    // The cover is authored with its anchors together and its pivot in the middle: its size is its height.
    m_RectHeight = m_MaskRect->SizeDelta().y;
    // Measured once, before Unroll changes the size; a later reading could catch the cover partly
    // rolled up.
    m_RectYTop = m_MaskRect->AnchoredPosition().y + m_RectHeight * 0.5f;
}

void FinishAllForm::OnOpen(Framework::UserData userData) {
    BaseForm::OnOpen(userData);
    HideButtons();
    Unroll();
}

void FinishAllForm::OnClose(bool isShutdown, Framework::UserData userData) {
    StopAnimations();
    BaseForm::OnClose(isShutdown, userData);
}

void FinishAllForm::StopAnimations() {
    ResultForms::Kill(m_MaskRect.Get());
    ResultForms::Kill(m_MaskImage.Get());
    ResultForms::Kill(m_ButtonsCanvasGroup.Get());
}

void FinishAllForm::HideButtons() {
    if (!m_ButtonsCanvasGroup) return;
    ResultForms::Kill(m_ButtonsCanvasGroup.Get());
    m_ButtonsCanvasGroup->SetInteractable(false);
    m_ButtonsCanvasGroup->SetAlpha(0);
}

void FinishAllForm::Unroll() {
    // Brings back full opacity, which an earlier Reveal has faded to 0.
    if (m_MaskImage) m_MaskImage->SetColor(Engine::Color::White());
    // Without a cover there is nothing to wait for, so the buttons come in at once.
    if (!m_MaskRect) return Reveal();
    Engine::RectTransform& cover = *m_MaskRect;
    ResultForms::Kill(&cover);
    SetCoverHeight(RolledHeight);
    ResultForms::TweenFloat(
        cover, [&cover] { return cover.SizeDelta().y; }, [this](float height) { SetCoverHeight(height); },
        m_RectHeight, m_FadeTime, Engine::Ease::Linear, [this] { Reveal(); });
}

void FinishAllForm::SetCoverHeight(float height) {
    Engine::RectTransform& cover = *m_MaskRect;
    cover.SetSizeDelta({cover.SizeDelta().x, height});
    // The pivot is in the middle, so the centre moves down by half of what the height gains. With
    // the top at 500, a height of 20 puts the centre at 490 and a height of 1000 puts it at 0.
    cover.SetAnchoredPosition({cover.AnchoredPosition().x, m_RectYTop - height * 0.5f});
}

void FinishAllForm::Reveal() {
    if (Engine::CanvasGroup* buttons = m_ButtonsCanvasGroup.Get()) {
        // The buttons take clicks from the start of their fade, not from its end.
        buttons->SetInteractable(true);
        ResultForms::TweenFloat(
            *buttons, [buttons] { return buttons->Alpha(); },
            [buttons](float alpha) { buttons->SetAlpha(alpha); }, 1, RevealSeconds, Engine::Ease::Linear);
    }
    if (Engine::UIImage* mask = m_MaskImage.Get())
        ResultForms::TweenFloat(
            *mask, [mask] { return mask->GetColor().a; }, [mask](float alpha) { mask->SetAlpha(alpha); }, 0,
            RevealSeconds, Engine::Ease::Linear);
}

void FinishAllForm::OnClickRestartButton() {
    // A second tap during the closing fade stops here.
    if (!ClaimSceneChange()) return;
    if (Framework::UIManager* ui = UIExtension::FormManager())
        if (BaseForm* success = UIExtension::GetUIForm(*ui, UIFormId::Success)) success->Close(true);
    Close();
    // Set before the stage is published, so that its handlers find level 1.
    if (GameSettingData* data = ResultForms::Data()) data->CurrentLevel = 1;
    ResultForms::Publish(this, GameStage::AssignLevel);
}

void FinishAllForm::OnClickQQButton() {
    if (m_LinkOpener) m_LinkOpener(Constant::Game::QQGroupURL);
}

}  // namespace GameMain
