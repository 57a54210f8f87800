// An element that pushes what it hits along a direction of its own (the arrow trap). The level reads it
// to push a character the element hit; implemented beside the element's own base class.
#pragma once

#include "engine/Math.h"

namespace GameMain {

class AttackDirectionSource {
public:
    // A unit direction in the play plane.
    virtual Engine::Vec3 AttackDirection() const = 0;

protected:
    ~AttackDirectionSource() = default;
};

}  // namespace GameMain
