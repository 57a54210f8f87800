/*
 * Moves a pin by tweens and keeps the two flags that IsBusy reads. SlideTo raises the moving flag
 * and starts a run, which ends either in its own completion callback or in Bounce, which kills it,
 * shakes the pin and sends it back. Straighten follows the way back: it ends the shake and clears
 * both flags once the pin is upright. The callbacks capture this, and Bounce's also the pin by
 * reference, so both must outlive the tweens.
 */
#include "game/mechanisms/BoltSlide.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/particles/ParticleEffect.h"
#include "engine/anim/tween/TweenManager.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

namespace {

// A turned pull direction carries rounding of about 1e-7; a drag this close to square is square.
constexpr float PerpendicularCosine = 1e-5f;

}  // namespace

float BoltSlide::DragAngle(Engine::Vec2 drag, Engine::Vec3 direction) {
    const Engine::Vec2 pull = direction.XY();
    // Dividing by both lengths means neither vector has to be normalized: drag (1, 1) with pull
    // (0, 2) gives 2 / (1.414 * 2) = 0.707, so 45 degrees.
    const float cosine = Engine::Vec2::Dot(drag, pull) / (drag.Length() * pull.Length());
    if (std::fabs(cosine) < PerpendicularCosine) return 90;
    // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos returns NaN;
    // clamped, they read 0 or 180.
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * Engine::Rad2Deg;
}

float BoltSlide::MoveSpeed(float customMoveSpeed) {
    if (customMoveSpeed > 0) return customMoveSpeed;
    const GameDataTableComponent* tables = GameEntry::GameDataTable();
    const DRConstant* constant = tables ? tables->DRConstant() : nullptr;
    return constant ? constant->BoltMoveSpeed() : 0.0f;
}

Engine::TweenManager* BoltSlide::Tweens(const Engine::Transform& pin) {
    Engine::TweenManager* tweens = Engine::TweenManager::Find(pin.Owner().GetWorld());
    if (!tweens) Engine::Log::Error("'{0}' cannot slide: its world has no tweens.", pin.Owner().Name());
    return tweens;
}

bool BoltSlide::SlideTo(Engine::Transform& pin, Engine::Vec3 to, float speed, std::function<void()> arrived) {
    Engine::TweenManager* tweens = Tweens(pin);
    if (!tweens) return false;
    tweens->Kill(pin);
    m_IsMoving = true;
    const float duration = Engine::Vec3::Distance(pin.Position(), to) / speed;
    tweens->Move(pin, to, duration)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::TweenUpdate::Physics)
        .OnComplete([this, arrived = std::move(arrived)] {
            // Cleared before the callback, so that `arrived` may start another slide without its
            // moving flag being wiped afterwards.
            m_IsMoving = false;
            arrived();
        });
    return true;
}

void BoltSlide::Bounce(Engine::Transform& pin, Engine::Quat rotation, Engine::Vec3 back, float seconds,
                       Engine::TweenUpdate update, Engine::ParticleEffect* sparks) {
    Engine::TweenManager* tweens = Tweens(pin);
    if (!tweens) return;
    m_IsShaking = true;
    if (sparks) sparks->Play();
    // The slide dies unfinished, so it never arrives.
    tweens->Kill(pin);
    // An earlier shake has to end before StartShake overwrites the handle, the only means here of
    // stopping it.
    m_Sequence.Kill();
    StartShake(*tweens, pin, rotation);
    tweens->Move(pin, back, seconds)
        .SetEase(Engine::Ease::OutQuart)
        .SetUpdate(update)
        .OnComplete([this, &pin, rotation] { Straighten(pin, rotation); });
}

// One cycle leans to +3 and then to -3 degrees around `rotation`, 0.2 seconds in all. The loop
// count of -1 repeats it without end, so it runs until m_Sequence is killed.
void BoltSlide::StartShake(Engine::TweenManager& tweens, Engine::Transform& pin, Engine::Quat rotation) {
    m_Sequence = tweens.Sequence();
    m_Sequence.Append(tweens.Rotate(pin, rotation * Engine::Quat::FromZ(ShakeAngle), ShakeTime))
        .Append(tweens.Rotate(pin, rotation * Engine::Quat::FromZ(-ShakeAngle), ShakeTime))
        .SetLoops(-1, Engine::LoopType::Restart);
}

void BoltSlide::Straighten(Engine::Transform& pin, Engine::Quat rotation) {
    m_Sequence.Kill();
    m_Sequence.Reset();
    Engine::TweenManager* tweens = Tweens(pin);
    if (!tweens) return;
    tweens->Rotate(pin, rotation, ShakeTime).OnComplete([this] {
        m_IsMoving = false;
        m_IsShaking = false;
    });
}

void BoltSlide::Stop(Engine::Transform& pin) {
    if (Engine::TweenManager* tweens = Engine::TweenManager::Find(pin.Owner().GetWorld())) tweens->Kill(pin);
    m_Sequence.Kill();
    m_Sequence.Reset();
}

}  // namespace GameMain
