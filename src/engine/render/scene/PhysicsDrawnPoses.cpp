#include "engine/render/scene/PhysicsDrawnPoses.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"

namespace Engine {

PhysicsDrawnPoses::PhysicsDrawnPoses(const PhysicsWorld& physics, RenderSystem& render)
    : m_Physics(physics), m_Render(render) {
    m_Render.SetDrawnPoseSource(this);
}

PhysicsDrawnPoses::~PhysicsDrawnPoses() {
    if (m_Render.DrawnPoseSource() == this) m_Render.SetDrawnPoseSource(nullptr);
}

void PhysicsDrawnPoses::CollectDrawnPoses(float alpha, std::vector<DrawnPose>& out) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (const BodyStepPoses& poses : m_Physics.StepPoses()) {
        const Transform& object = poses.Body->GetTransform();
        const BodyPose now = BodyPose::Of(object);
        // Moved by code since the step (a teleport): no blend would be right, so it is drawn where it is.
        if (now != poses.After) {
            out.push_back({&object, now.Position, now.Rotation});
            continue;
        }
        out.push_back({&object, Vec3::Lerp(poses.Before.Position, poses.After.Position, alpha),
                       Quat::Slerp(poses.Before.Rotation, poses.After.Rotation, alpha)});
    }
}

}  // namespace Engine
