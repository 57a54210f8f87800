// The clocks of one world: scaled game time, real time and the fixed physics step.
// Owned by the World; read-only to components.
#pragma once

#include <cstdint>

namespace Engine {

struct Time {
    static constexpr float FixedDeltaTime = 0.02f;  // the physics step, 50 Hz
    static constexpr int MaxStepsPerFrame = 5;      // a slow frame drops time instead of spiralling

    float TimeScale = 1;          // multiplies real time into game time
    float DeltaTime = 0;          // game time of this frame (or FixedDeltaTime inside a physics step)
    float UnscaledDeltaTime = 0;  // real time of this frame
    double GameTime = 0;          // scaled seconds since start
    double RealTime = 0;          // unscaled seconds since start
    std::uint64_t FrameCount = 0;
    bool InFixedStep = false;  // true while OnFixedUpdate and physics run
    float StepAlpha = 0;       // leftover fraction of a step, for drawing between two physics poses
};

}  // namespace Engine
