// Draws the bodies that ask for smoothing between their poses before and after the latest physics step,
// by the step's leftover fraction, and a body that code placed since that step where it was put. Owned by
// whoever owns both the PhysicsWorld and the RenderSystem: made after both, destroyed before either.
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/scene/DrawnPoseSource.h"
#include "engine/render/scene/RenderSystem.h"

namespace Engine {

class PhysicsDrawnPoses final : public IDrawnPoseSource {
public:
    // Becomes the render system's drawn pose source until destroyed.
    PhysicsDrawnPoses(const PhysicsWorld& physics, RenderSystem& render);
    ~PhysicsDrawnPoses() override;
    PhysicsDrawnPoses(const PhysicsDrawnPoses&) = delete;
    PhysicsDrawnPoses& operator=(const PhysicsDrawnPoses&) = delete;

    void CollectDrawnPoses(float alpha, std::vector<DrawnPose>& out) override;

private:
    const PhysicsWorld& m_Physics;
    RenderSystem& m_Render;
};

}  // namespace Engine
