// The motion a sliding pin shares between bolts and parallel bolts: a straight slide at a speed in the
// physics step, and, when a "Bolt"-tagged shape stops it, sparks, a ±3° shake and the way back. Owned by
// the element whose pin it moves, as a plain member; its tweens target the pin's transform.
#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/anim/tween/TweenOptions.h"
#include "engine/anim/tween/TweenSequence.h"

namespace Engine {
class ParticleEffect;
class TweenManager;
class Transform;
}  // namespace Engine

namespace GameMain {

class BoltSlide {
public:
    // The tag of the shapes that stop a sliding pin.
    static constexpr std::string_view BlockingTag = "Bolt";
    // Degrees the pin leans to each side while it shakes, and seconds of each lean.
    static constexpr float ShakeAngle = 3;
    static constexpr float ShakeTime = 0.1f;

    // The angle in degrees (0..180) between a drag and the x, y part of a pull direction. A drag that is
    // perpendicular up to the rounding of a turned direction reads exactly 90. Neither may be zero.
    static float DragAngle(Engine::Vec2 drag, Engine::Vec3 direction);
    // The element's own speed when positive, else the constants' BoltMoveSpeed (0 without the table).
    static float MoveSpeed(float customMoveSpeed);

    bool IsMoving() const { return m_IsMoving; }
    bool IsShaking() const { return m_IsShaking; }
    // A slide, a shake or the straightening after it runs: the pin takes no input.
    bool IsBusy() const { return m_IsMoving || m_IsShaking; }

    // Slides `pin` straight to `to` at `speed` units per second, linear, in the physics step; `arrived`
    // runs once it is there, after IsMoving has cleared. False (nothing starts) without a tween manager.
    bool SlideTo(Engine::Transform& pin, Engine::Vec3 to, float speed, std::function<void()> arrived);
    // The pin ran into a blocking shape: the slide ends without arriving, `sparks` play, the pin shakes
    // about `rotation` while it goes back to `back` over `seconds` (out-quart, on `update`), then turns
    // upright in ShakeTime and takes input again.
    void Bounce(Engine::Transform& pin, Engine::Quat rotation, Engine::Vec3 back, float seconds,
                Engine::TweenUpdate update, Engine::ParticleEffect* sparks);
    // Ends every tween of the pin and the shake without completing them.
    void Stop(Engine::Transform& pin);

private:
    static Engine::TweenManager* Tweens(const Engine::Transform& pin);
    void StartShake(Engine::TweenManager& tweens, Engine::Transform& pin, Engine::Quat rotation);
    void Straighten(Engine::Transform& pin, Engine::Quat rotation);

    bool m_IsMoving = false;
    bool m_IsShaking = false;
    Engine::TweenSequence m_Sequence;  // the running shake, or none
};

}  // namespace GameMain
