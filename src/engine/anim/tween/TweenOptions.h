// The small choices a tween is made with: how it loops, which clock drives it, and which property of a
// transform it animates (for killing one kind of tween on a target). Plain enumerations.
#pragma once

#include <cstdint>

namespace Engine {

enum class LoopType : std::uint8_t {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // every other loop plays back from the end value to the start value
};

enum class TweenUpdate : std::uint8_t {
    Frame,    // advanced once per frame, after the components' update
    Physics,  // advanced once per physics step, by the fixed step
};

// What a tween animates; Any matches every tween in a kill.
enum class TweenProperty : std::uint8_t { Any, Position, Rotation, Scale, Custom };

}  // namespace Engine
