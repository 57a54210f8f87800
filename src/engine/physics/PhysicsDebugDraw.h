// Draws a PhysicsWorld for debugging through an IPhysicsDebugSink: shapes coloured by body kind, triggers
// in their own colour, rope links, and the ray casts of the last steps. Off until switched on; owned by
// whoever shows it (the debugger), and must not outlive the PhysicsWorld.
#pragma once

#include "engine/physics/PhysicsDebugSink.h"

class b2Fixture;
struct b2Transform;

namespace Engine {

class PhysicsWorld;

struct PhysicsDebugColors {
    Color Dynamic{0.9f, 0.7f, 0.3f, 1};
    Color Sleeping{0.6f, 0.6f, 0.6f, 1};
    Color Kinematic{0.4f, 0.6f, 0.95f, 1};
    Color Static{0.45f, 0.85f, 0.45f, 1};
    Color Trigger{0.95f, 0.35f, 0.85f, 1};
    Color Rope{0.95f, 0.95f, 0.4f, 1};
    Color RayHit{1, 0.25f, 0.25f, 1};
    Color RayMiss{0.7f, 0.7f, 0.7f, 1};
};

class PhysicsDebugDraw {
public:
    explicit PhysicsDebugDraw(PhysicsWorld& physics) : m_Physics(physics) {}

    bool Enabled() const { return m_Enabled; }
    // Also asks the physics world to remember its ray casts while on.
    void SetEnabled(bool enabled);
    PhysicsDebugColors& Colors() { return m_Colors; }

    // Draws nothing while off.
    void Draw(IPhysicsDebugSink& sink) const;

private:
    void DrawFixture(const b2Fixture& fixture, const b2Transform& xf, Color color,
                     IPhysicsDebugSink& sink) const;

    PhysicsWorld& m_Physics;
    PhysicsDebugColors m_Colors;
    bool m_Enabled = false;
};

}  // namespace Engine
