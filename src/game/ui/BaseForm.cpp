/*
 * Carries a form through one opening, from fade-in to close. OnOpen resets the state of the last
 * opening and starts the fade; Close stops a running fade and passes the form to the manager, at
 * once or when a fade-out ends. These steps and ClaimSceneChange set the flags that Settled reads.
 * Apart from that, OnDepthChanged shifts the form's canvases when its place in the drawing order
 * changes.
 */
#include "game/ui/BaseForm.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/GameEntry.h"
#include "game/ui/FormGroupHelper.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/UIExtension.h"

namespace GameMain {

namespace {
// Reuses a component already on the object, with its authored settings, and adds one only where
// there is none.
template <class T>
T& FindOrAdd(Engine::SceneObject& object) {
    T* found = object.GetComponent<T>();
    return found ? *found : object.AddComponent<T>();
}
}  // namespace

void BaseForm::SetMainFont(Engine::Font* font) {
    if (!font) {
        Engine::Log::Error("Main font is invalid.");
        return;
    }
    s_MainFont = font;
}

void BaseForm::OnInit(Framework::UserData userData) {
    UIFormLogic::OnInit(userData);
    Engine::SceneObject& object = Owner();
    Engine::Canvas& canvas = FindOrAdd<Engine::Canvas>(object);
    canvas.SetOverrideSorting(true);
    m_CachedCanvas = canvas;
    // Must be read before OnDepthChanged first shifts the canvas, because the formula there adds
    // it as the form's own offset.
    m_OriginalDepth = canvas.SortingOrder();
    m_CanvasGroup = FindOrAdd<Engine::CanvasGroup>(object);
    FindOrAdd<Engine::RectTransform>(object).StretchOverParent();
    FindOrAdd<Engine::GraphicRaycaster>(object);
}

void BaseForm::OnOpen(Framework::UserData userData) {
    UIFormLogic::OnOpen(userData);
    m_SceneChangeClaimed = false;
    m_Closing = false;
    // Drops the last opening's request, so RewardAdPending does not ask about a video that can no
    // longer pay out here.
    m_RewardAdRequest = 0;
    FadeIn();
}

void BaseForm::PlayUISound(int uiSoundId) {
    if (auto* sound = dynamic_cast<SoundService*>(GameEntry::Sound()))
        SoundExtension::PlayUISound(sound->Manager(), uiSoundId);
}

bool BaseForm::ClaimSceneChange() {
    if (m_SceneChangeClaimed) return false;
    m_SceneChangeClaimed = true;
    return true;
}

bool BaseForm::Settled() const {
    return Available() && !m_FadingIn && !m_Closing && !m_SceneChangeClaimed;
}

void BaseForm::RequestRewardAd(std::string_view tag, std::function<void()> reward) {
    PlatformComponent* platform = GameEntry::Platform();
    if (!platform) return;
    // The video may pay out after this opening has ended (closed, or closed and opened again): its reward
    // then goes nowhere.
    m_RewardAdRequest = platform->ShowRewardAd(
        [form = Engine::Ref<BaseForm>(this), opening = SerialId(), reward = std::move(reward)] {
            if (form && form->Available() && form->SerialId() == opening) reward();
        },
        std::string(tag));
}

bool BaseForm::RewardAdPending() const {
    const PlatformComponent* platform = GameEntry::Platform();
    return platform && platform->IsRewardAdPending(m_RewardAdRequest);
}

void BaseForm::OnResume() {
    UIFormLogic::OnResume();
    FadeIn();
}

void BaseForm::FadeIn() {
    m_CanvasGroup->SetAlpha(0);
    // Ends any fade still running, so that two sequences never pull the same alpha in different
    // directions.
    StopAllSequences();
    // Set before the sequence starts: the callback clears it, and setting it afterwards could undo
    // that and keep Settled false.
    m_FadingIn = true;
    StartSequence(UIExtension::FadeToAlpha(m_CanvasGroup, 1, FadeTime, [this] { m_FadingIn = false; }));
}

void BaseForm::Close(bool ignoreFade) {
    StopAllSequences();
    // The fade-in just stopped will not reach its callback, so its flag is cleared by hand.
    m_FadingIn = false;
    m_Closing = true;
    Framework::UIManager* manager = Manager();
    if (!manager) return;
    // A hidden form (paused under another) has nothing to fade and could run no fade.
    if (ignoreFade || !Owner().ActiveInHierarchy()) {
        UIExtension::CloseUIForm(*manager, *this);
        return;
    }
    StartSequence(UIExtension::FadeToAlpha(m_CanvasGroup, 0, FadeTime,
                                           [this, manager] { UIExtension::CloseUIForm(*manager, *this); }));
}

// The root canvas ends at 10000 x group depth + 100 x depth in group + authored order. With
// authored order 5, group 2 and place 3, the first step is 20000 + 300 - 5 + 5 = 20300, giving
// 20305; moving on to place 4 gives 20000 + 400 - 20305 + 5 = 100. Subtracting the old order keeps
// repeated calls from adding up.
void BaseForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    const int old = Depth();
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // Every canvas of the form moves by the same step, so nested ones keep their offsets.
    const int delta =
        FormGroupHelper::DepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup - old + m_OriginalDepth;
    Owner().GetComponentsInChildren(m_CachedCanvasContainer, true);
    for (Engine::Canvas* canvas : m_CachedCanvasContainer)
        canvas->SetSortingOrder(canvas->SortingOrder() + delta);
    // Leaves no canvas pointers behind between calls, while the vector keeps its capacity for the
    // next one.
    m_CachedCanvasContainer.clear();
}

}  // namespace GameMain
