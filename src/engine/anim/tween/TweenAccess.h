// How a tween reads and writes what it animates: the transform properties by kind, properties and plain
// values through their getter and setter. Internal to the tween library.
#pragma once

#include "engine/anim/tween/TweenRecord.h"

namespace Engine {

// The animated value as it is now (the start for a tween that is starting).
TweenValue ReadTweenValue(const TweenRecord& record);
void WriteTweenValue(const TweenRecord& record, const TweenValue& value);
// The value at eased progress `eased` between the record's start and end.
TweenValue InterpolateTween(const TweenRecord& record, float eased);
// The end a tween really heads for from `start`: an offset added for relative tweens, the short way
// round for angles.
TweenValue ResolveTweenEnd(const TweenRecord& record, const TweenValue& start, const TweenValue& end);

}  // namespace Engine
