// The sliding pin of a level: a drag in its pull direction (or a tap) slides it 10 units along its up
// axis; there it leaves the scene and reports the finished slide. A "Bolt"-tagged shape in its way sends
// it back shaking, closed. Owned by its SceneObject, which carries a kinematic body and the trigger shape
// that takes the pointer and meets blocking shapes.
#pragma once

#include <string_view>
#include <utility>

#include "engine/FieldCodec.h"
#include "engine/PointerHandlers.h"
#include "engine/Ref.h"
#include "engine/anim/particles/ParticleEffect.h"
#include "engine/render/scene/ShapeRenderer.h"
#include "game/mechanisms/BoltSlide.h"
#include "game/play/BaseHandleElement.h"

namespace GameMain {

enum class BoltState { Close = 0, Open = 1 };

class BoltElement final : public BaseHandleElement,
                          public Engine::IDragHandler,
                          public Engine::IPointerClickHandler {
public:
    // How far a pull slides the bolt, in world units.
    static constexpr float OpenDistance = 10;
    // Seconds a blocked bolt takes to slide back to where it started.
    static constexpr float BounceTime = 0.3f;

    std::string_view TypeName() const override { return "BoltElement"; }

    BoltState State() const { return m_State; }
    Engine::Vec3 OriginPosition() const { return m_OriginPosition; }
    float BoltLength() const { return m_BoltLength; }
    Engine::Vec3 BoltDirection() const { return m_BoltDirection; }
    Engine::ShapeRenderer* SpriteRenderer() const { return m_SpriteRenderer.Get(); }
    bool IsMoving() const { return m_Slide.IsMoving(); }
    bool IsShaking() const { return m_Slide.IsShaking(); }

    // m_CustomMoveSpeed when positive, else the constants' BoltMoveSpeed.
    float GetMoveSpeed() const { return BoltSlide::MoveSpeed(m_CustomMoveSpeed); }

    void OnDrag(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // Authored in the level scene: the picture (its height is the bolt's length), the sparks and the
    // bolt's own speed (0 or less: the constants' speed).
    Engine::Ref<Engine::ShapeRenderer> m_SpriteRenderer;
    Engine::Ref<Engine::ParticleEffect> m_ParticleSystem;
    float m_CustomMoveSpeed = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool CanPull() const { return m_State == BoltState::Close && !m_Slide.IsBusy(); }
    void Pull();
    void DoMoveToOpen();
    void OnOpen();

    Engine::Transform* m_Transform = nullptr;
    BoltState m_State = BoltState::Close;
    Engine::Vec3 m_BoltDirection;
    Engine::Vec3 m_OriginPosition;
    Engine::Quat m_OriginRotation;
    Engine::Vec3 m_TargetPosition;
    float m_BoltLength = 0;
    BoltSlide m_Slide;
};

}  // namespace GameMain

template <>
struct Engine::EnumNames<GameMain::BoltState> {
    static constexpr std::pair<std::string_view, GameMain::BoltState> Values[] = {
        {"Close", GameMain::BoltState::Close}, {"Open", GameMain::BoltState::Open}};
};
