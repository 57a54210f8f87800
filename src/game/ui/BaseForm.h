// Base of every form of the game: the form fills the screen on its own canvas, fades in when it opens or
// resumes and out before it closes, and keeps its nested canvases in drawing order inside its group's
// band. Subclasses run the base first in OnInit, OnOpen and OnUpdate, and last in OnClose.
// A component on a form's root object, owned by it; the form manager drives it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIFormLogic.h"

namespace Engine {
class Font;
}

namespace GameMain {

class BaseForm : public Framework::UIFormLogic {
public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0.3f;

    // The font shared by all forms; none is refused with an error and the stored one stays.
    static void SetMainFont(Engine::Font* font);
    static Engine::Font* MainFont() { return s_MainFont; }

    void Close() { Close(false); }
    // Fades out over FadeTime, then closes; with ignoreFade, or while hidden, closes at once. A fade running
    // stops where it is.
    void Close(bool ignoreFade);

    // The sorting order authored on the form's canvas.
    int OriginalDepth() const { return m_OriginalDepth; }
    // The sorting order the form's canvas has now.
    int Depth() const { return m_CachedCanvas ? m_CachedCanvas->SortingOrder() : 0; }
    Engine::CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup.Get(); }

    // Plays that row of the UI sound table in the "UISound" group; nothing without sound.
    void PlayUISound(int uiSoundId);

    // A tap that changes the scene acts once per opening: true the first time, false until the form opens
    // again, so the taps of a player tapping fast find the way already taken.
    bool ClaimSceneChange();

    // Open, faded in, not fading out and not on its way to another scene: ready for the back key.
    bool Settled() const;
    // The back key reached this form on top of all others: it goes back the way its own button does and
    // answers true; a form with no way back (the default) answers false and nothing happens.
    virtual bool OnBackKey() { return false; }

    std::string_view TypeName() const override { return "BaseForm"; }

protected:
    // Asks the platform for a rewarded video whose reward runs only on this opening of the form. Ask
    // RewardAdPending first: a player tapping the button again while the video is on its way must not ask
    // for another.
    void RequestRewardAd(std::string_view tag, std::function<void()> reward);
    // This opening's last request still waits for its video.
    bool RewardAdPending() const;

    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

private:
    void FadeIn();

    static inline Engine::Font* s_MainFont = nullptr;

    Engine::Ref<Engine::Canvas> m_CachedCanvas;
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
    std::vector<Engine::Canvas*> m_CachedCanvasContainer;
    int m_OriginalDepth = 0;
    bool m_SceneChangeClaimed = false;
    bool m_FadingIn = false;
    bool m_Closing = false;
    std::uint64_t m_RewardAdRequest = 0;  // 0: none this opening
};

}  // namespace GameMain
