/*
 * Works as a small state machine run at the start of each frame: it follows the current hint
 * player, picks the next gesture when none is under way, turns its world ends into view pixels and
 * sends one frame's share of pointer events. The two plans differ only in how the next gesture is
 * chosen; projection and sending are shared. The hint plan is paced by when gestures are shown,
 * the wrong move by a game-time deadline.
 */
#include "app/Autoplay.h"

#include "engine/SceneObject.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/hints/PlayableController.h"
#include "game/play/CameraController.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameEntry.h"

namespace App {

namespace {

// The wrong move stands in the same level scene as the hint player.
GameMain::WrongMove* FindWrongMove(GameMain::TipController& tip) {
    Engine::Transform* root = &tip.GetTransform();
    while (root->Parent()) root = root->Parent();
    return root->Owner().GetComponentInChildren<GameMain::WrongMove>();
}

// The hint player of the level being played: none until the level procedure runs it.
GameMain::TipController* PlayedLevel() {
    const Framework::ProcedureComponent* procedures = GameMain::GameEntry::Procedure();
    if (!procedures || !procedures->IsCurrent<GameMain::ProcedureGame>()) return nullptr;
    return GameMain::TipController::Instance();
}

}  // namespace

Autoplay::Autoplay(Engine::World& world, Engine::Input& input, Plan plan)
    : m_World(world), m_Input(input), m_Plan(plan) {
    m_World.AddSubsystem(*this);
}

Autoplay::~Autoplay() {
    m_World.RemoveSubsystem(*this);
}

// The level is followed before a gesture is chosen, so a new level never gets a step counted for
// the old one. A gesture under way is stepped even when the hint player is gone, so that a press
// still gets its release.
void Autoplay::OnFrameBegin() {
    GameMain::TipController* tip = PlayedLevel();
    FollowLevel(tip);
    if (!m_Gesture && tip) {
        const std::optional<Ends> ends = m_Plan == Plan::Hint ? NextHintGesture(*tip) : NextWrongGesture();
        if (ends) m_Gesture = OnScreen(*ends);
    }
    if (m_Gesture && !Step(*m_Gesture)) {
        m_Gesture.reset();
        // The pause runs from the release, not the press. m_WrongStep was already advanced when
        // the gesture was picked, so this is the interval before the next step.
        if (m_WrongMove)
            m_WrongStepAt = m_World.GetTime().GameTime + m_WrongMove->IntervalBefore(m_WrongStep);
    }
}

void Autoplay::FollowLevel(GameMain::TipController* tip) {
    // Called every frame; the state below is reset only when the hint player changes, including to
    // none.
    if (tip == m_Level.Get()) return;
    m_Level = tip;
    m_LastShownAt = -1;
    m_WrongStep = 0;
    m_WrongMove = tip && m_Plan == Plan::WrongMove ? FindWrongMove(*tip) : nullptr;
    if (m_WrongMove) m_WrongStepAt = m_World.GetTime().GameTime + m_WrongMove->IntervalBefore(0);
}

std::optional<Autoplay::Ends> Autoplay::NextHintGesture(const GameMain::TipController& tip) {
    const std::optional<GameMain::TipGesture>& shown = tip.ShownGesture();
    // ShownAt identifies a showing: a gesture shown from 2.5 stays on screen for many frames but
    // is played once, until one with another time appears.
    if (!shown || shown->ShownAt == m_LastShownAt) return std::nullopt;
    m_LastShownAt = shown->ShownAt;
    return Ends{shown->Start, shown->End};
}

std::optional<Autoplay::Ends> Autoplay::NextWrongGesture() {
    if (!m_WrongMove || m_WrongStep >= m_WrongMove->m_HandleElements.size()) return std::nullopt;
    // A player waits for the opening cutscene too: input is blocked until it ends, and the first pause
    // counts from there.
    const GameMain::PlayableController* cutscene = GameMain::PlayableController::Instance();
    if (cutscene && !cutscene->StartPlayableEnded()) {
        // Pushed forward on every blocked frame, so the full interval is still ahead when the
        // cutscene ends.
        m_WrongStepAt = m_World.GetTime().GameTime + m_WrongMove->IntervalBefore(m_WrongStep);
        return std::nullopt;
    }
    if (m_World.GetTime().GameTime < m_WrongStepAt) return std::nullopt;
    // Counted before the handle is looked at, so a missing handle uses up its step. The deadline
    // has already passed, so the next step is tried a frame later without a new pause.
    const std::size_t step = m_WrongStep++;
    const GameMain::BaseHandleElement* handle = m_WrongMove->m_HandleElements[step].Get();
    // A handle gone from play (a bolt already pulled) has no gesture left; the next step follows.
    if (!handle || !handle->Owner().ActiveInHierarchy()) return std::nullopt;
    return GameMain::TipController::GestureOf(*handle, m_WrongMove->ExtraOf(step));
}

// Projected once per gesture: a camera that moves during the drag does not bend the path.
std::optional<Autoplay::Gesture> Autoplay::OnScreen(const Ends& ends) {
    const GameMain::CameraController* level = GameMain::CameraController::Instance();
    const Engine::Camera* camera = level ? level->Camera() : nullptr;
    if (!camera) return std::nullopt;
    return Gesture{camera->WorldToScreen(ends.first), camera->WorldToScreen(ends.second), camera->ViewSize()};
}

// With 10 moves, the first call sends the press and a move to 0.1 of the way; the tenth sends the
// move to 1.0 and the release, then returns false. While a form blocks the press, Moves stays 0
// and the next frame tries again.
bool Autoplay::Step(Gesture& gesture) {
    if (gesture.Moves == 0) {
        // A finger waits while a form lies over the point (the scene-wait cover lifting, say).
        if (FormUnder(gesture.From)) return true;
        Send(Engine::PlatformEventType::PointerDown, gesture, gesture.From);
    }
    ++gesture.Moves;
    const float done = static_cast<float>(gesture.Moves) / GestureMoves;
    Send(Engine::PlatformEventType::PointerMove, gesture, Engine::Vec2::Lerp(gesture.From, gesture.To, done));
    if (gesture.Moves < GestureMoves) return true;
    Send(Engine::PlatformEventType::PointerUp, gesture, gesture.To);
    return false;
}

// Only a hit on an object at or below a Canvas counts as a form; a hit on the level's own objects
// does not hold back the press.
bool Autoplay::FormUnder(Engine::Vec2 point) {
    const auto* hit = dynamic_cast<const Engine::SceneObject*>(m_Input.Raycasters().HitTest(point).Get());
    return hit && hit->GetComponentInParent<Engine::Canvas>();
}

void Autoplay::Send(Engine::PlatformEventType type, const Gesture& gesture, Engine::Vec2 at) {
    m_Input.HandleEvent(
        Engine::PlatformEvent::Pointer(type, at, gesture.ViewSize, m_World.GetTime().RealTime));
}

}  // namespace App
