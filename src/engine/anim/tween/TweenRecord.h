// One tween or sequence as the manager keeps it: what it animates, its timing, its play state and its
// callbacks. Records live in the TweenPool and are reused; internal to the tween library.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/anim/tween/Ease.h"
#include "engine/anim/tween/TweenCall.h"
#include "engine/anim/tween/TweenOptions.h"
#include "engine/anim/tween/TweenTarget.h"
#include "engine/anim/tween/TweenValue.h"

namespace Engine {

class Transform;

constexpr std::uint32_t NoTweenRecord = std::numeric_limits<std::uint32_t>::max();

enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    RotationZ,
    LocalRotationZ,
    Scale,
    Value,     // a property or plain value, through Get and Set
    Sequence,  // a timeline of other records and callbacks
};

// A piece of a sequence: a nested record, or a callback when Record is none.
struct SequenceItem {
    float Start = 0;
    std::uint32_t Record = NoTweenRecord;
    TweenCall<void()> Call;
};

struct TweenRecord {
    std::uint32_t Generation = 1;  // bumped on every kill, so old handles read as ended
    bool InUse = false;
    bool Dead = false;  // killed; freed at the next sweep

    // What is animated.
    TweenKind Kind = TweenKind::Value;
    TweenTarget Target;  // identity for kills; its death ends the tween
    TweenTarget Bound;   // the object written to; its death ends the tween too
    Transform* Written = nullptr;
    TweenCall<TweenValue()> Get;
    TweenCall<void(const TweenValue&)> Set;
    TweenValue Start, End;
    bool Relative = false;
    bool Captured = false;  // start and end are fixed (read at start-up, or given)

    // Timing.
    float Duration = 0;
    float Delay = 0;
    int Loops = 1;  // -1: without end
    LoopType Loop = LoopType::Restart;
    Ease Easing = DefaultEase;
    TweenUpdate Update = TweenUpdate::Frame;
    bool Unscaled = false;
    bool AutoKill = true;

    // Play state.
    double Elapsed = 0;      // since the tween was made, delay included
    bool Scheduled = false;  // in an update list (before that it waits in the manager's pending list)
    bool Nested = false;     // driven by a sequence, not by the manager
    bool Busy = false;       // being advanced: cannot be completed or restarted from its own callbacks
    bool Started = false;
    bool Playing = true;
    bool Completed = false;
    int LoopsFired = 0;

    TweenCall<void()> OnStart, OnUpdate, OnStepComplete, OnComplete;

    // Sequences.
    std::vector<SequenceItem> Items;  // ordered by start time
    float LastInsert = 0;             // where Join puts the next piece
    int WalkLoop = 0;                 // loop of the last position walked to
    float WalkTime = -1;              // sequence time of the last position walked to; -1 before any

    bool IsInfinite() const { return Loops < 0; }
    // Delay plus every loop; the length a sequence gives a nested record.
    float Span() const { return Delay + Duration * static_cast<float>(IsInfinite() ? 1 : Loops); }
};

}  // namespace Engine
