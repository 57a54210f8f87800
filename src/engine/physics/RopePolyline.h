// The drawable line of a rope: smooth points through its particles, cut into pieces where it is torn.
// Kept by whoever draws the rope and refilled each frame; its memory is reused.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace Engine {

struct RopePolyline {
    std::vector<Vec2> Points;
    std::vector<int> PieceEnds;  // one past the last point of each piece, in order

    void Clear() {
        Points.clear();
        PieceEnds.clear();
    }
};

}  // namespace Engine
