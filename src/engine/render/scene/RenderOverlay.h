// Something drawn in screen space over the world cameras every frame: the UI canvases, then the debugger.
// Registered with the RenderSystem by its owner, who removes it before it goes.
#pragma once

#include "engine/Math.h"

namespace Engine {

class Renderer;

class IRenderOverlay {
public:
    virtual ~IRenderOverlay() = default;
    // Draws through `renderer` (its own camera passes) into a view `viewSize` pixels big, after every
    // world camera of the frame.
    virtual void DrawOverlay(Renderer& renderer, Vec2 viewSize) = 0;
};

}  // namespace Engine
