// A walking character of a level (hero, companion, monster): told a destination or a transform to follow,
// it walks straight there in the physics step by setting its body's velocity, notices by two downward rays
// when the ground has gone and falls, hops against a low step and turns its model to face the way it walks.
// Dead, it stops and after a delay goes limp as a rag doll; dissolving, its renderers fade through "_Clip".
// Owned by its SceneObject; abstract. Subclasses that override a hook call this version first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/scene/RendererComponent.h"
#include "game/characters/RagDollComponent.h"
#include "game/play/AnimatorElement.h"

namespace Engine {
struct Collision;
class PhysicsWorld;
}  // namespace Engine

namespace GameMain {

class HumanoidElement : public AnimatorElement {
public:
    // How close in x a destination counts as reached.
    static constexpr float ArrivalDistance = 0.05f;
    // How near its destination a followed transform must stand for a new order once arrived.
    static constexpr float FollowRetargetDistance = 0.1f;
    // Seconds from a follow order to its first check, and between checks.
    static constexpr float FollowInterval = 1;
    // Seconds from Dissolve() to the fade, and of the fade.
    static constexpr float DissolveDelay = 1.5f;
    static constexpr float DissolveDuration = 1;

    std::string_view TypeName() const override { return "HumanoidElement"; }

    // Walks to a point; a new order replaces the destination. The destination survives a fall.
    void MoveTo(Engine::Vec3 destination);
    // Follows a transform: one step at once, then one every FollowInterval seconds (one timer at most).
    void MoveTo(Engine::Transform& target);
    void CheckTargetAndMove();
    void StopCheckTargetAndMove();
    // Stops at once and forgets the destination.
    void StopMove();
    // A destination is set and lies within ArrivalDistance in x (height and depth do not count).
    bool CheckArrived() const;
    // No destination and not walking.
    bool IsArrived() const;
    // Cross-fades to "Idle" even when it was the last state asked for, switching the animator on first.
    void ForceIdle();
    // Plays aniName at the first later physics step that runs while not falling; replaces one not played yet.
    void SafePlayAnimation(std::string_view aniName);
    virtual void PauseHumanoidAction();
    virtual void ResumeHumanoidAction();
    // Stops for good; with a rag doll, SetDead2 follows after m_RagDollTriggerTime (one pending at most).
    virtual void SetDead();
    // Switches the animator off and lets the rag doll go.
    virtual void SetDead2();
    // Fades every renderer collected at creation after DissolveDelay seconds (one pending at most).
    virtual void Dissolve();
    // Turns the model about the vertical axis to the element's facing.
    void ApplayAnimatorRotation();

    bool IsMoving() const { return m_IsMoving; }
    bool IsFalling() const { return m_IsFalling; }
    bool IsDead() const { return m_IsDead; }
    const std::optional<Engine::Vec3>& TargetPos() const { return m_TargetPos; }
    // The animation waiting for SafePlayAnimation's step; empty for none.
    const std::string& SafeAniName() const { return m_SafeAniName; }
    bool IsPaused() const { return m_NeedPauseHumanoidAction; }
    RagDollComponent* RagDoll() const { return m_RagDollComponent.Get(); }

    // Set once dissolving has started; never cleared within a level.
    bool IsDissolve = false;

    // Authored in the level scene.
    float m_OffsetRotation = 0;      // the model's yaw relative to the body, degrees
    float m_RagDollTriggerTime = 0;  // seconds from death to the rag doll
    Engine::Ref<RagDollComponent> m_RagDollComponent;

protected:
    HumanoidElement() = default;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

    // True when the ground has gone from under both rays (never while a rock touches the element).
    bool CheckFallDown();
    void DeltaMove();
    void Dissolve2();

    std::vector<Engine::Ref<Engine::RendererComponent>> m_SkinnedMeshRenderers;
    Engine::RaycastHit m_RaycastHit;
    bool m_IsFalling = false;
    std::uint32_t m_LayerMask = 0;  // "Wall", "Bolt", "Hard", "Stone": ground and ceiling
    bool m_IsMoving = false;
    bool m_IsDead = false;
    std::optional<Engine::Vec3> m_TargetPos;
    bool m_NeedStopMove = false;
    float m_StuckTime = 0;
    int m_RockFallingHelpCount = 0;
    std::string m_SafeAniName;
    Engine::Ref<Engine::Transform> m_Target;
    bool m_NeedPauseHumanoidAction = false;

private:
    // Ray casts into m_RaycastHit against m_LayerMask; whether they hit.
    bool CastDown(Engine::Vec3 origin);
    bool Cast(Engine::Vec3 origin, Engine::Vec3 direction);
    void HopIfStuck(Engine::Vec3 velocity);
    void SetVelocity(Engine::Vec3 velocity);
    void FaceTheWayItWalks();
    void SetModelYaw(float degrees);

    Engine::PhysicsWorld* m_Physics = nullptr;  // of the element's world, found at creation
};

}  // namespace GameMain
