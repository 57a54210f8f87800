/*
 * Plays the level's solution to the player one step at a time. StartTip hooks the handles and sets
 * the first step; each step then waits out its pause, ShowTip works out the swipe for its handle
 * and PlayTip loops it with the hand. A worked handle comes back through OnHandle, which either
 * advances m_CurrentIndex and schedules the next step or drops the hint. That index steers
 * everything: while it is outside m_HandleElements, no gesture is shown.
 */
#include "game/hints/TipController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/tween/TweenManager.h"
#include "game/mechanisms/BoltElement.h"
#include "game/mechanisms/BoltParallelElement.h"
#include "game/mechanisms/RopeHandleElement.h"
#include "game/mechanisms/RotarySwitchElement.h"

namespace GameMain {

namespace {

constexpr std::string_view ShowTipKey = "ShowTip";
// The highlight lies just behind the bolt it marks.
constexpr float HighlightDepth = 0.00001f;

// Where the hand starts and ends for one handle, and the picture it marks (none for no highlight).
struct Swipe {
    Engine::Vec3 Start;
    Engine::Vec3 End;
    Engine::ShapeRenderer* Picture = nullptr;
};

// Along the pull direction through the bolt's centre, at most 2 units long.
Swipe BoltSwipe(const BoltElement& bolt) {
    // A bolt 3 long gives min(1, 1.5) = 1, so the hand travels 2 units; one 1.2 long gives 0.6 and
    // a travel of 1.2.
    const Engine::Vec3 offset = bolt.BoltDirection() * std::min(1.0f, bolt.BoltLength() * 0.5f);
    return {bolt.OriginPosition() - offset, bolt.OriginPosition() + offset, bolt.SpriteRenderer()};
}

// Along the track, from the end the pin rests at towards the other.
Swipe ParallelSwipe(const BoltParallelElement& bolt) {
    // The targets are where the pin's centre rests, so taking the put offset off leaves points on
    // the track itself.
    const Engine::Vec3 left = bolt.LeftTargetPosition() - bolt.BoltPutOffset();
    const Engine::Vec3 right = bolt.RightTargetPosition() - bolt.BoltPutOffset();
    const bool atLeft = bolt.State() == BoltParallelState::Left;
    return {atLeft ? left : right, atLeft ? right : left, bolt.BoltSpriteRenderer()};
}

// Two units across the rope through the middle of its contact volume; none once it is cut.
std::optional<Swipe> RopeSwipe(const RopeHandleElement& handle) {
    const RopeElement* rope = handle.RopeElement();
    if (!rope || rope->Stage() != RopeStage::NoCut || !rope->TriggerTransform()) return std::nullopt;
    const Engine::Vec3 p = rope->TriggerTransform()->Position();
    const Engine::Vec2 d = rope->RopeDirection();
    // A quarter turn of the rope's direction: a rope running down, (0, -1), gives (1, 0), so the
    // hand goes from right to left.
    const Engine::Vec3 n{-d.y, d.x, 0};
    return Swipe{p + n, p - n};
}

// Two units past the switch, just above its centre: left to right when `extra` is 1, else right to left.
Swipe RotarySwipe(const RotarySwitchElement& rotary, int extra) {
    const Engine::Vec3 c = rotary.GetTransform().Position() + Engine::Vec3{0, 0.25f, 0};
    const Engine::Vec3 side{extra == 1 ? -1.0f : 1.0f, 0, 0};
    return {c + side, c - side};
}

// The swipe of a handle of a kind the hint can show; none for the others.
std::optional<Swipe> SwipeOf(const BaseHandleElement& handle, int extra) {
    if (auto* bolt = dynamic_cast<const BoltElement*>(&handle)) return BoltSwipe(*bolt);
    if (auto* parallel = dynamic_cast<const BoltParallelElement*>(&handle)) return ParallelSwipe(*parallel);
    if (auto* rope = dynamic_cast<const RopeHandleElement*>(&handle)) return RopeSwipe(*rope);
    if (auto* rotary = dynamic_cast<const RotarySwitchElement*>(&handle)) return RotarySwipe(*rotary, extra);
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<Engine::Vec3, Engine::Vec3>> TipController::GestureOf(const BaseHandleElement& handle,
                                                                             int extra) {
    const std::optional<Swipe> swipe = SwipeOf(handle, extra);
    if (!swipe) return std::nullopt;
    return std::pair{swipe->Start, swipe->End};
}

void TipController::OnCreate() {
    LevelSingleton::OnCreate();
    m_CurrentIndex = -1;
    Hide();
}

void TipController::OnDestroy() {
    m_Sequence.Kill();
    // The fade back in that Blink starts runs outside the sequence, so killing m_Sequence does not
    // reach it; it is stopped through its target instead.
    if (Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld()))
        if (Engine::ShapeRenderer* highlight = m_BoltTipSpriteRenderer.Get()) tweens->Kill(*highlight);
    CancelInvoke(ShowTipKey);
}

void TipController::StartTip() {
    // The callback stays on the handles, so it holds a Ref and tests it before calling instead of
    // capturing this.
    const Engine::Ref<TipController> self(this);
    for (const Engine::Ref<BaseHandleElement>& handle : BaseHandleElement::AllHandleElements())
        if (handle)
            handle->onHandleTipAction = [self](BaseHandleElement& worked) {
                if (self) self->OnHandle(worked);
            };
    m_CurrentIndex = 0;
    ScheduleShowTip();
}

void TipController::OnHandle(BaseHandleElement& baseHandleElement) {
    Hide();
    m_Sequence.Kill();
    const bool expected = m_CurrentIndex >= 0 && m_CurrentIndex < static_cast<int>(m_HandleElements.size()) &&
                          m_HandleElements[static_cast<size_t>(m_CurrentIndex)] == &baseHandleElement;
    // Any handle worked after the last step, or after a mistake, lands here too. A ShowTip call
    // still pending is left to run: it finds -1 and only hides.
    if (!expected) {
        m_CurrentIndex = -1;
        return;
    }
    ++m_CurrentIndex;
    ScheduleShowTip();
}

float TipController::GetCurrentTipInterval() const {
    if (m_CurrentIndex >= 0 && m_CurrentIndex < static_cast<int>(m_TipIntervals.size())) {
        // With the entries {0, 2}, step 0 waits 0.5 seconds, step 1 waits 2, and step 2, past the
        // end, waits 0.5.
        const float interval = m_TipIntervals[static_cast<size_t>(m_CurrentIndex)];
        if (interval > 0) return interval;
    }
    return DefaultInterval;
}

int TipController::CurrentExtra() const {
    return m_CurrentIndex >= 0 && m_CurrentIndex < static_cast<int>(m_TipEtras.size())
               ? m_TipEtras[static_cast<size_t>(m_CurrentIndex)]
               : 0;
}

void TipController::ScheduleShowTip() {
    // Keeps one call pending at most. If a step is worked before its hint appears, the old call
    // would otherwise show the next step too early.
    CancelInvoke(ShowTipKey);
    Invoke(ShowTipKey, GetCurrentTipInterval(), [this] { ShowTip(); });
}

void TipController::ShowTip() {
    // Also reached after the last step, since OnHandle schedules once more with the index equal to
    // the step count.
    if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(m_HandleElements.size())) {
        Hide();
        m_Sequence.Kill();
        return;
    }
    BaseHandleElement* handle = m_HandleElements[static_cast<size_t>(m_CurrentIndex)].Get();
    const std::optional<Swipe> swipe = handle ? SwipeOf(*handle, CurrentExtra()) : std::nullopt;
    // A missing handle, an unsupported kind or a cut rope shows nothing, and the step stays the
    // expected one. The listener below is told once per step shown, not on each loop of the hand.
    if (!swipe || !PlayTip(swipe->Start, swipe->End, swipe->Picture)) return;
    m_Shown = TipGesture{m_CurrentIndex, handle, swipe->Start, swipe->End, GetTime().GameTime};
    if (onTipShown) onTipShown(*m_Shown);
}

bool TipController::PlayTip(Engine::Vec3 start, Engine::Vec3 end, Engine::ShapeRenderer* picture) {
    Engine::Transform* hand = m_TipHand.Get();
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    if (!hand || !tweens) {
        Engine::Log::Warning("TipController '{0}' has no hand or no tweens to show a hint with.",
                             Owner().Name());
        return false;
    }
    // Only x and y come from the gesture; the hand keeps its own depth.
    const float z = hand->Position().z;
    const Engine::Vec3 from{start.x, start.y, z};
    hand->SetPosition(from);
    const bool marked = picture && m_BoltTipSpriteRenderer;
    if (marked) LayHighlight(*picture);

    m_Sequence.Kill();
    m_Sequence = tweens->Sequence();
    // One pass shows the hand, moves it for 1 second while the highlight fades, and puts it back
    // hidden; with a highlight, a further 0.5 second fade comes before the restart. It loops until
    // m_Sequence is killed.
    m_Sequence.AppendCallback([this, marked] {
        if (marked) SetHighlightShown(true);
        SetHandShown(true);
    });
    m_Sequence.Append(tweens->Move(*hand, {end.x, end.y, z}, HandMoveTime));
    if (marked) m_Sequence.Join(Blink());
    m_Sequence.AppendCallback([this, hand, from] {
        hand->SetPosition(from);
        SetHandShown(false);
    });
    if (marked) m_Sequence.Append(Blink());
    m_Sequence.SetLoops(-1, Engine::LoopType::Restart);
    return true;
}

void TipController::LayHighlight(const Engine::ShapeRenderer& picture) {
    Engine::ShapeRenderer& highlight = *m_BoltTipSpriteRenderer;
    const Engine::Transform& marked = picture.GetTransform();
    Engine::Vec3 at = marked.Position();
    at.z += HighlightDepth;
    highlight.GetTransform().SetPositionAndRotation(at, marked.Rotation());
    // The highlight keeps its own width; a bolt 2 high gets one 2.14 high.
    highlight.SetSize({highlight.Size().x, picture.Size().y + HighlightExtraHeight});
    // Also undoes the alpha an interrupted fade may have left.
    highlight.SetColor(Engine::Color::White());
}

// PlayTip calls this only once it has both a tween manager and a highlight, so neither is tested
// here.
Engine::Tween TipController::Blink() {
    Engine::TweenManager& tweens = *Engine::TweenManager::Find(GetWorld());
    Engine::ShapeRenderer* highlight = m_BoltTipSpriteRenderer.Get();
    auto fade = [&tweens, highlight](float alpha) {
        return tweens.To<float>(
            *highlight, [highlight] { return highlight->GetAlpha(); },
            [highlight](float a) { highlight->SetAlpha(a); }, alpha, HighlightFadeTime);
    };
    return fade(0).OnComplete([fade] { fade(1); });
}

void TipController::SetHandShown(bool shown) {
    if (Engine::Transform* hand = m_TipHand.Get()) hand->Owner().SetActive(shown);
}

void TipController::SetHighlightShown(bool shown) {
    if (Engine::ShapeRenderer* highlight = m_BoltTipSpriteRenderer.Get()) highlight->Owner().SetActive(shown);
}

void TipController::Hide() {
    SetHandShown(false);
    SetHighlightShown(false);
    m_Shown.reset();
}

}  // namespace GameMain
