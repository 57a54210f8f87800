// A service that takes part in the frame loop (physics, tweens, input, forms, drawing, ...).
// Registered with a World, which calls the hooks in registration order; the caller owns the subsystem
// and must remove it before it dies.
#pragma once

namespace Engine {

class SceneObject;

class Subsystem {
public:
    virtual ~Subsystem() = default;

    // Platform events and input, first thing in a frame.
    virtual void OnFrameBegin() {}
    // Each physics step, after the components' OnFixedUpdate.
    virtual void OnFixedUpdate(float /*dt*/) {}
    // Each frame, before the components' OnUpdate (framework services).
    virtual void OnUpdate(float /*dt*/, float /*realDt*/) {}
    // Each frame, after the components' OnUpdate (frame tweens and the like).
    virtual void OnPostUpdate(float /*dt*/) {}
    // After the components' late update and before freeing destroyed objects.
    virtual void OnLateUpdate(float /*dt*/) {}
    // Drawing; alpha is the leftover fraction of a physics step, for interpolation.
    virtual void OnRender(float /*alpha*/) {}
    // An object moved to another physics layer.
    virtual void OnLayerChanged(SceneObject& /*object*/) {}
};

}  // namespace Engine
