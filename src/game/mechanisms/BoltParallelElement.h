// A pin that slides back and forth along a track: it rests at one end, and an accepted tap, or the first
// accepted drag of a press, sends it to the other, where it reports the finished slide (that press's later
// drags are ignored: a slow swipe drifting on past the end must not send it back). A "Bolt"-tagged shape in
// its way sends it back shaking to the end it left. Owned by its SceneObject; the pin is a child whose
// kinematic body and trigger shape take the pointer, with a BoltParallelPin passing its contacts up.
#pragma once

#include <string_view>
#include <utility>

#include "engine/FieldCodec.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"
#include "engine/anim/particles/ParticleEffect.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "game/mechanisms/BoltSlide.h"
#include "game/mechanisms/OneMovePerPress.h"
#include "game/play/BaseHandleElement.h"

namespace GameMain {

enum class BoltParallelState { Left = 0, Right = 1 };

class BoltParallelElement final : public BaseHandleElement,
                                  public Engine::IDragHandler,
                                  public Engine::IPointerClickHandler,
                                  public OneMovePerPress {
public:
    // How far short of the track's ends and of the pin's half height the rest points lie, in world units.
    static constexpr float EndInset = 0.22f;
    // The pin rests this much in front of the track (nearer the camera).
    static constexpr float PinDepth = 0.001f;

    std::string_view TypeName() const override { return "BoltParallelElement"; }

    BoltParallelState State() const { return m_State; }
    Engine::Vec3 LeftTargetPosition() const { return m_LeftTargetPosition; }
    Engine::Vec3 RightTargetPosition() const { return m_RightTargetPosition; }
    Engine::ShapeRenderer* BoltSpriteRenderer() const { return m_Bolt.Get(); }
    Engine::Vec3 BoltPutOffset() const { return m_BoltPutOffset; }
    // The half-track: from the track's centre to the right rest point, without the pin offset.
    Engine::Vec3 BoltDirection() const { return m_BoltDirection; }
    bool IsMoving() const { return m_Slide.IsMoving(); }
    bool IsShaking() const { return m_Slide.IsShaking(); }

    float GetMoveSpeed() const { return BoltSlide::MoveSpeed(m_CustomMoveSpeed); }

    void OnDrag(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
    // A shape entered the pin's trigger (told by the pin's BoltParallelPin).
    void OnPinTriggerEnter(Engine::Collider& other);

    // Authored in the level scene: the track, the pin, the sparks, the starting end and the element's
    // own speed (0 or less: the constants' speed).
    Engine::Ref<Engine::ShapeRenderer> m_Parallel;
    Engine::Ref<Engine::ShapeRenderer> m_Bolt;
    Engine::Ref<Engine::ParticleEffect> m_ParticleSystem;
    BoltParallelState m_State = BoltParallelState::Left;
    float m_CustomMoveSpeed = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Init();
    Engine::Vec3 RestPoint(BoltParallelState state) const {
        return state == BoltParallelState::Right ? m_RightTargetPosition : m_LeftTargetPosition;
    }
    void Move();
    void DoMoveTo(BoltParallelState end);

    Engine::Transform* m_BoltTransform = nullptr;
    Engine::Transform* m_ParallelTransform = nullptr;
    Engine::Vec3 m_BoltDirection;
    Engine::Vec3 m_LeftTargetPosition;
    Engine::Vec3 m_RightTargetPosition;
    Engine::Quat m_OriginBoltRotation;
    Engine::Vec3 m_BoltPutOffset;
    BoltSlide m_Slide;
};

}  // namespace GameMain

template <>
struct Engine::EnumNames<GameMain::BoltParallelState> {
    static constexpr std::pair<std::string_view, GameMain::BoltParallelState> Values[] = {
        {"Left", GameMain::BoltParallelState::Left}, {"Right", GameMain::BoltParallelState::Right}};
};
