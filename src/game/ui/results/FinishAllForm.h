// The end-of-game form, opened by the success form's Next after the last level: a white cover unrolls
// down over the picture and fades away, then the buttons fade in: Restart plays again from level 1 and the
// chat button opens the players' group. The form logic on the root of the "FinishAllForm" asset.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/BaseForm.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class FinishAllForm final : public BaseForm {
public:
    static constexpr float RolledHeight = 20;
    static constexpr float RevealSeconds = 1;

    // Hands a web address to the system; false when it could not.
    using LinkOpener = std::function<bool(std::string_view address)>;

    // Closes the success form at once (if open) and this one with the fade, sets CurrentLevel to 1 and
    // publishes GameStage::AssignLevel.
    void OnClickRestartButton();
    // Opens the chat-group address through the link opener.
    void OnClickQQButton();

    // The system's opener unless replaced (tests).
    void SetLinkOpener(LinkOpener opener) { m_LinkOpener = std::move(opener); }

    std::string_view TypeName() const override { return "FinishAllForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;
    void OnClose(bool isShutdown, Framework::UserData userData) override;

private:
    friend void RegisterResultFormComponents(Engine::TypeRegistry& types);

    void HideButtons();
    void Unroll();
    // The cover at that height, its top edge where it was authored.
    void SetCoverHeight(float height);
    void Reveal();
    void StopAnimations();

    Engine::Ref<Engine::RectTransform> m_MaskRect;
    Engine::Ref<Engine::UIImage> m_MaskImage;
    Engine::Ref<Engine::CanvasGroup> m_ButtonsCanvasGroup;
    float m_FadeTime = 0.8f;
    float m_RectHeight = 0;
    float m_RectYTop = 0;
    LinkOpener m_LinkOpener;
};

}  // namespace GameMain
