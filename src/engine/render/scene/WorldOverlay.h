// Something drawn into the world cameras' passes after their renderers, in world units (debug views such
// as the physics shapes). Drawn by each camera that has no full-screen passes. Registered with the
// RenderSystem by its owner, who removes it before it goes.
#pragma once

namespace Engine {

class Camera;
class Painter;

class IWorldOverlay {
public:
    virtual ~IWorldOverlay() = default;
    // Submits through `painter` (world units) what `camera` should show on top of the scene.
    virtual void DrawWorld(Painter& painter, const Camera& camera) = 0;
};

}  // namespace Engine
