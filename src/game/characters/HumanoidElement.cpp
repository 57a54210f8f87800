/*
 * Drives a walking character from its physics step. Orders only record a destination;
 * OnFixedUpdate then tests the ground, walks or stops, and last plays a queued animation, so
 * falling takes precedence over walking. Following a transform is a repeating timer that feeds the
 * same destination. The fall test and the hop share one ray hit, which the next cast overwrites.
 * Death and dissolving run their second halves from delayed calls, and death also ends the work of
 * the physics step.
 */
#include "game/characters/HumanoidElement.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

using Engine::Vec3;

namespace {

// Timer names for Invoke and CancelInvoke. They must differ, since the follow, death and dissolve
// timers can be pending together and are cancelled one by one.
constexpr std::string_view FollowKey = "CheckTargetAndMove";
constexpr std::string_view SetDead2Key = "SetDead2";
constexpr std::string_view Dissolve2Key = "Dissolve2";
constexpr std::string_view ClipProperty = "_Clip";
constexpr std::string_view RockTag = "Rock";

// The rays start one unit above the element's feet, half a ray spacing to each side.
constexpr float RayHeight = 1;
constexpr float RaySide = 0.15f;
constexpr float RayLength = 100;
// The feet stand this far below a ray's origin on level ground.
constexpr float FootDepth = 0.95f;
// The hop: stood still this long, with this little sideways speed, and this much room over the trigger.
constexpr float StuckSpeed = 0.01f;
constexpr float StuckSeconds = 0.2f;
constexpr float StuckSideSpeed = 0.2f;
constexpr float HopRayStart = 1;
constexpr float HopRoomOffset = 1.05f;
constexpr float HopRoom = 0.2f;

const Vec3 WorldRight{1, 0, 0};
const Vec3 WorldLeft{-1, 0, 0};

// Falls back to a default-constructed row while the tables or the constant are absent, so callers
// need no null check. The fallback is static because a reference to it is returned.
const DRConstant& Tuning() {
    static const DRConstant none;
    const GameDataTableComponent* tables = GameEntry::GameDataTable();
    const DRConstant* constant = tables ? tables->DRConstant() : nullptr;
    return constant ? *constant : none;
}

// Degrees between two directions; 0 when either has no length.
float AngleBetween(Vec3 a, Vec3 b) {
    const float lengths = a.Length() * b.Length();
    // Keeps a zero-length vector from dividing by zero. The clamp below matters as well: rounding
    // can give a cosine just over 1, for which acos returns NaN.
    if (lengths < 1e-12f) return 0;
    return std::acos(std::clamp(Vec3::Dot(a, b) / lengths, -1.0f, 1.0f)) * Engine::Rad2Deg;
}

Engine::Quat Yaw(float degrees) {
    return Engine::Quat::AngleAxis(degrees, {0, 1, 0});
}

// The rotation whose forward axis (+z) points along a horizontal direction, upright.
Engine::Quat LookAlong(Vec3 direction) {
    // Taking x before z measures the angle from +z: (1, 0, 0) gives 90 degrees, (-1, 0, 0) gives
    // -90.
    return Yaw(std::atan2(direction.x, direction.z) * Engine::Rad2Deg);
}

}  // namespace

void HumanoidElement::OnCreate() {
    AnimatorElement::OnCreate();
    IsDissolve = m_IsFalling = m_IsMoving = m_IsDead = m_NeedStopMove = false;
    m_StuckTime = 0;
    m_RockFallingHelpCount = 0;
    m_Physics = Engine::PhysicsWorld::Find(GetWorld());
    // Without a physics world Cast reports no hit, so the element neither starts to fall nor hops.
    m_LayerMask = m_Physics ? m_Physics->GetMask({"Wall", "Bolt", "Hard", "Stone"}) : 0;
    m_RaycastHit.Clear();
    m_SkinnedMeshRenderers.clear();
    // Gathered once: a renderer added below the element later takes no part in the fade, and one
    // freed by then is skipped in Dissolve2.
    for (Engine::RendererComponent* renderer : Owner().GetComponentsInChildren<Engine::RendererComponent>())
        m_SkinnedMeshRenderers.emplace_back(renderer);
    ApplayAnimatorRotation();
    m_NeedPauseHumanoidAction = false;
}

void HumanoidElement::OnEnable() {
    AnimatorElement::OnEnable();
    CancelInvoke(FollowKey);
}

void HumanoidElement::OnDisable() {
    AnimatorElement::OnDisable();
    // Only the timer goes; m_Target stays set, but following does not resume on enabling until
    // MoveTo is given a transform again.
    CancelInvoke(FollowKey);
}

void HumanoidElement::ApplayAnimatorRotation() {
    if (AngleBetween(GetTransform().Forward(), WorldRight) < 90)
        SetModelYaw(m_OffsetRotation);
    else
        SetModelYaw(-std::fabs(m_OffsetRotation));
}

void HumanoidElement::SetModelYaw(float degrees) {
    if (Engine::Animator* animator = m_Animator.Get())
        animator->GetTransform().SetLocalRotation(Yaw(degrees));
}

void HumanoidElement::MoveTo(Vec3 destination) {
    m_NeedStopMove = false;
    m_TargetPos = destination;
    // In mid-fall "Fall" keeps playing. Falling has cleared m_IsMoving, so the physics step starts
    // "Run" itself after landing.
    if (!m_IsFalling) PlayAnimation("Run");
}

void HumanoidElement::MoveTo(Engine::Transform& target) {
    m_Target = &target;
    CheckTargetAndMove();
    CancelInvoke(FollowKey);
    InvokeRepeating(FollowKey, FollowInterval, FollowInterval, [this] { CheckTargetAndMove(); });
}

void HumanoidElement::CheckTargetAndMove() {
    const Engine::Transform* target = m_Target.Get();
    // Death does not cancel the follow timer; its later ticks end here, as they do once the target
    // has been freed.
    if (m_IsDead || !target) return;
    const Vec3 at = target->Position();
    if (!m_TargetPos) {
        // A target already within reach gives no order: at 0.03 away in x the element stays put
        // instead of starting a run it would end at once.
        if (std::fabs(at.x - GetTransform().Position().x) > ArrivalDistance) MoveTo(at);
        return;
    }
    if (Vec3::Distance(at, *m_TargetPos) <= FollowRetargetDistance && CheckArrived()) MoveTo(at);
}

// Ends the following only. A destination already taken over remains, and the element still walks
// there.
void HumanoidElement::StopCheckTargetAndMove() {
    m_Target.Reset();
    CancelInvoke(FollowKey);
}

void HumanoidElement::StopMove() {
    m_IsMoving = false;
    SetVelocity({});
    // Makes a later physics step without a destination zero the velocity once more, in case
    // something has set it in between. No animation is chosen here; that is left to the caller.
    m_NeedStopMove = true;
    m_StuckTime = 0;
    m_TargetPos.reset();
}

bool HumanoidElement::CheckArrived() const {
    return m_TargetPos && std::fabs(m_TargetPos->x - GetTransform().Position().x) < ArrivalDistance;
}

bool HumanoidElement::IsArrived() const {
    return !m_TargetPos && !m_IsMoving;
}

void HumanoidElement::ForceIdle() {
    if (Engine::Animator* animator = m_Animator.Get(); animator && !animator->Enabled())
        animator->SetEnabled(true);
    // With the last state forgotten, PlayAnimation accepts "Idle" again.
    m_CurrentAniName.clear();
    PlayAnimation("Idle");
}

void HumanoidElement::SafePlayAnimation(std::string_view aniName) {
    m_SafeAniName = aniName;
}

void HumanoidElement::PauseHumanoidAction() {
    m_NeedPauseHumanoidAction = true;
}

void HumanoidElement::ResumeHumanoidAction() {
    m_NeedPauseHumanoidAction = false;
}

void HumanoidElement::OnFixedUpdate() {
    AnimatorElement::OnFixedUpdate();
    if (m_NeedPauseHumanoidAction || m_IsDead) return;
    const bool groundGone = CheckFallDown();
    if (groundGone) {
        // Only the first step of a fall changes state. m_TargetPos and a queued animation are left
        // alone and wait for the landing.
        if (!m_IsFalling) {
            m_IsMoving = false;
            m_IsFalling = true;
            PlayAnimation("Fall");
        }
        return;
    }
    // Landing goes on into the walk below in the same step, so "Idle" gives way to "Run" when a
    // destination is still ahead.
    if (m_IsFalling) {
        m_IsFalling = false;
        PlayAnimation("Idle");
    }
    if (m_TargetPos) {
        if (!CheckArrived()) {
            DeltaMove();
            if (!m_IsMoving) {
                m_IsMoving = true;
                PlayAnimation("Run");
            }
        } else if (m_IsMoving) {
            StopMove();  // zeroes the velocity too
            PlayAnimation("Idle");
        }
    } else if (m_NeedStopMove) {
        m_NeedStopMove = false;
        SetVelocity({});
    }
    // Comes last so that the queued animation wins over the "Run" or "Idle" chosen earlier in this
    // step.
    if (!m_IsFalling && !m_SafeAniName.empty()) {
        PlayAnimation(m_SafeAniName);
        m_SafeAniName.clear();
    }
}

bool HumanoidElement::CheckFallDown() {
    // Contact with a rock counts as support, whatever the rays would find.
    if (m_RockFallingHelpCount > 0) return false;
    const Vec3 origin = GetTransform().Position() + Vec3{0, RayHeight, 0};
    // The drop allowed below the feet: a hit at 1.25 leaves 1.25 - 0.95 = 0.3 to compare with it.
    const float depth = Tuning().FallCheckDistance();
    if (!CastDown(origin + Vec3{-RaySide, 0, 0}) || m_RaycastHit.Distance - FootDepth < depth) return false;
    return !CastDown(origin + Vec3{RaySide, 0, 0}) || m_RaycastHit.Distance - FootDepth >= depth;
}

bool HumanoidElement::CastDown(Vec3 origin) {
    return Cast(origin, {0, -1, 0});
}

// Triggers are ignored so that a trigger volume is not taken for ground or ceiling. Read
// m_RaycastHit before casting again.
bool HumanoidElement::Cast(Vec3 origin, Vec3 direction) {
    return m_Physics && m_Physics->Raycast(origin, direction, RayLength, m_RaycastHit, m_LayerMask,
                                           Engine::QueryTriggers::Ignore);
}

void HumanoidElement::DeltaMove() {
    Engine::RigidBody* body = m_Rigidbody.Get();
    if (!body || !m_TargetPos) return;
    // Must precede the walking velocity, which reads the body's vertical speed back and so carries
    // the hop along.
    HopIfStuck(body->Velocity());
    const Vec3 direction = (*m_TargetPos - GetTransform().Position()).Normalized();
    if (direction.y != 0) {
        // Normalized again after dropping the height, so a higher or lower destination does not
        // slow the walk: (0.6, 0.8, 0) becomes (1, 0, 0) before the speed is applied.
        const Vec3 across = Vec3{direction.x, 0, direction.z}.Normalized() * Tuning().RoleSpeed();
        body->SetVelocity({across.x, body->Velocity().y, across.z});
    } else {
        // A destination at exactly the element's height: a unit velocity, as the walk has always had.
        body->SetVelocity({direction.x, 0, direction.z});
    }
    FaceTheWayItWalks();
}

void HumanoidElement::HopIfStuck(Vec3 velocity) {
    if (velocity.Length() >= StuckSpeed) {
        m_StuckTime = 0;
        return;
    }
    // Adds up over consecutive still steps; a single step at StuckSpeed or faster starts the count
    // afresh.
    m_StuckTime += Engine::Time::FixedDeltaTime;
    if (m_StuckTime <= StuckSeconds || std::fabs(velocity.x) >= StuckSideSpeed) return;
    // The room is measured to whatever is above; with nothing above at all there is no hop, as the levels
    // were tuned with.
    const Vec3 top = GetTriggerUp() - Vec3{0, HopRayStart, 0};
    // A ceiling hit at 1.3 leaves 0.25 of room and allows the hop; one at 1.2 leaves 0.15 and does
    // not.
    if (Cast(top, {0, 1, 0}) && m_RaycastHit.Distance - HopRoomOffset >= HopRoom)
        m_Rigidbody->SetVelocity({velocity.x, Tuning().VerticalSpeed(), velocity.z});
}

void HumanoidElement::FaceTheWayItWalks() {
    const Vec3 velocity = m_Rigidbody->Velocity();
    if (velocity.x == 0) return;  // straight up or down, or standing: the facing stays
    Engine::Transform& transform = GetTransform();
    const bool right = velocity.x > 0;
    // Compares with the old facing, so it has to run before the rotation is set below. The model's
    // yaw is relative to the body and changes sign with the side it faces.
    if (AngleBetween(transform.Forward(), right ? WorldRight : WorldLeft) > 90)
        SetModelYaw(right ? m_OffsetRotation : -m_OffsetRotation);
    const Engine::Quat facing = LookAlong(right ? WorldRight : WorldLeft);
    if (transform.Rotation() != facing) transform.SetRotation(facing);
}

void HumanoidElement::SetVelocity(Vec3 velocity) {
    if (Engine::RigidBody* body = m_Rigidbody.Get()) body->SetVelocity(velocity);
}

void HumanoidElement::OnCollisionEnter(const Engine::Collision& collision) {
    AnimatorElement::OnCollisionEnter(collision);
    // A count, not a flag: with two rocks touching, losing one still leaves the element supported.
    if (collision.OtherCollider->Owner().CompareTag(RockTag)) ++m_RockFallingHelpCount;
}

void HumanoidElement::OnCollisionExit(const Engine::Collision& collision) {
    AnimatorElement::OnCollisionExit(collision);
    // An exit is never reported without its enter; the floor only guards the count against authoring.
    if (collision.OtherCollider->Owner().CompareTag(RockTag) && m_RockFallingHelpCount > 0)
        --m_RockFallingHelpCount;
}

void HumanoidElement::SetDead() {
    StopMove();
    m_IsDead = true;
    // Without a rag doll death ends here, with the animator still on.
    if (!m_RagDollComponent) return;
    CancelInvoke(SetDead2Key);
    Invoke(SetDead2Key, m_RagDollTriggerTime, [this] { SetDead2(); });
}

void HumanoidElement::SetDead2() {
    // Switched off first, since a running animator would go on posing the bones the rag doll is to
    // move.
    if (Engine::Animator* animator = m_Animator.Get()) animator->SetEnabled(false);
    if (RagDollComponent* ragDoll = m_RagDollComponent.Get()) ragDoll->EnableRagDoll();
}

void HumanoidElement::Dissolve() {
    IsDissolve = true;
    CancelInvoke(Dissolve2Key);
    Invoke(Dissolve2Key, DissolveDelay, [this] { Dissolve2(); });
}

void HumanoidElement::Dissolve2() {
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    for (const auto& entry : m_SkinnedMeshRenderers) {
        Engine::RendererComponent* renderer = entry.Get();
        if (!renderer) continue;
        if (!tweens) {
            // With no tween manager the renderer jumps straight to 1, the value the fade ends on.
            renderer->SetMaterialFloat(ClipProperty, 1);
            continue;
        }
        tweens->To<float>(
            *renderer, [renderer] { return renderer->GetMaterialFloat(ClipProperty); },
            [renderer](float clip) { renderer->SetMaterialFloat(ClipProperty, clip); }, 1.0f,
            DissolveDuration);
    }
}

}  // namespace GameMain
