// Where a drawn item falls in its camera pass: by sorting order, then depth (far first), then submission.
// A plain value given with every draw.
#pragma once

namespace Engine {

struct DrawOrder {
    int SortingOrder = 0;  // higher draws later, on top
    float Depth = 0;       // world z: larger is farther from the camera and draws earlier
};

}  // namespace Engine
