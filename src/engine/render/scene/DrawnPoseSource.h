// Tells the RenderSystem where objects are to be drawn when that differs from their transform: a dynamic
// body shown between its last two physics steps. The object and everything below it is drawn moved by
// the difference; game logic keeps reading the transform. PhysicsDrawnPoses serves it from the physics
// world; a source is owned by its maker and must be cleared from the RenderSystem before it goes.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace Engine {

class Transform;

struct DrawnPose {
    const Transform* Object = nullptr;  // the simulated object; its children follow it
    Vec3 Position;                      // world position to draw it at
    Quat Rotation;                      // world rotation to draw it at
};

class IDrawnPoseSource {
public:
    virtual ~IDrawnPoseSource() = default;
    // Appends the drawn pose of every object that has one this frame; `alpha` is the leftover fraction
    // of a physics step (Time::StepAlpha). `out` keeps its memory between frames.
    virtual void CollectDrawnPoses(float alpha, std::vector<DrawnPose>& out) = 0;
};

}  // namespace Engine
