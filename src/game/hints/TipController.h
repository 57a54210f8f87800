// The level's hint player: holds the solution (the handles to work, in order, each after a pause) and,
// once started, shows the gesture of the step it expects with a hand pointer (and a highlight over a
// bolt) until the player works a handle; the right one moves it on, any other ends the hint for the level
// run. Per-level singleton; owned by its SceneObject, with the hand and the highlight authored beside it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/anim/tween/Tween.h"
#include "engine/anim/tween/TweenSequence.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "game/play/BaseHandleElement.h"
#include "game/play/LevelSingleton.h"

namespace GameMain {

// One step's gesture as the hand shows it: from Start to End in world units, in HandMoveTime seconds.
struct TipGesture {
    int Step = -1;
    Engine::Ref<BaseHandleElement> Handle;
    Engine::Vec3 Start;
    Engine::Vec3 End;
    double ShownAt = 0;  // game time at which the hand began to show it
};

class TipController final : public LevelSingleton<TipController> {
public:
    // The pause before a step without a positive entry in m_TipIntervals.
    static constexpr float DefaultInterval = 0.5f;
    // Seconds the hand takes from the start of a gesture to its end, and each fade of the highlight.
    static constexpr float HandMoveTime = 1;
    static constexpr float HighlightFadeTime = 0.5f;
    // The highlight stands out this much beyond both ends of the bolt it lies over, together.
    static constexpr float HighlightExtraHeight = 0.14f;

    std::string_view TypeName() const override { return "TipController"; }

    // Starts the hint at its first step: every handle active now reports to this controller.
    void StartTip();
    // A handle was worked by the player (installed as its onHandleTipAction).
    void OnHandle(BaseHandleElement& baseHandleElement);

    // The step expected now; -1 when no hint runs or it was abandoned, the step count once finished.
    int CurrentIndex() const { return m_CurrentIndex; }
    // Where the hand would start and end the gesture of a handle, in world units; none for a kind the hint
    // cannot show (or a rope already cut). `extra` is the step's m_TipEtras entry (rotary switches: 1 swipes
    // left to right, anything else right to left).
    static std::optional<std::pair<Engine::Vec3, Engine::Vec3>> GestureOf(const BaseHandleElement& handle,
                                                                          int extra = 0);
    // The gesture the hand is showing now; none while it waits, after a step was worked, or idle.
    const std::optional<TipGesture>& ShownGesture() const { return m_Shown; }
    // Told each time the hand begins to show a step (for the autoplay, which performs it through the
    // pointer); set by whoever listens, at most one.
    std::function<void(const TipGesture&)> onTipShown;

    // Authored in the level scene.
    Engine::Ref<Engine::Transform> m_TipHand;
    Engine::Ref<Engine::ShapeRenderer> m_BoltTipSpriteRenderer;
    std::vector<float> m_TipIntervals;
    std::vector<Engine::Ref<BaseHandleElement>> m_HandleElements;
    std::vector<int> m_TipEtras;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    float GetCurrentTipInterval() const;
    // The current step's m_TipEtras entry, 0 past its end.
    int CurrentExtra() const;
    void ScheduleShowTip();
    void ShowTip();
    // False, with a warning, when there is no hand or no tween manager to show it with.
    bool PlayTip(Engine::Vec3 start, Engine::Vec3 end, Engine::ShapeRenderer* picture);
    void LayHighlight(const Engine::ShapeRenderer& picture);
    // The highlight fading out; where that ends, a separate fade back in begins.
    Engine::Tween Blink();
    void SetHandShown(bool shown);
    void SetHighlightShown(bool shown);
    void Hide();

    int m_CurrentIndex = -1;
    Engine::TweenSequence m_Sequence;
    std::optional<TipGesture> m_Shown;
};

}  // namespace GameMain
