// Drives a World without a window: fixed 1/60 s frames, as fast as the machine allows. Tests and level
// checks build on it being deterministic. Borrows the World for its lifetime.
#pragma once

#include <functional>
#include <optional>

#include "engine/World.h"

namespace Engine {

class HeadlessDriver {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit HeadlessDriver(World& world) : m_World(world) {}

    // Asks the loop to end after the current frame (a result was reached, the game quit).
    void RequestStop() { m_StopRequested = true; }
    bool StopRequested() const { return m_StopRequested; }

    // Runs frames until `frames` have run (none = until a stop is requested); returns how many ran.
    long Run(std::optional<long> frames) {
        long ran = 0;
        while (!m_StopRequested && (!frames || ran < *frames)) {
            m_World.Frame(FrameTime);
            ++ran;
        }
        return ran;
    }

private:
    World& m_World;
    bool m_StopRequested = false;
};

}  // namespace Engine
