/*
 * Advance and Finish both lead into Goto, which turns elapsed time into a loop and a time within
 * it, writes the value or walks the sequence's pieces, then fires the callbacks that are due.
 * Pieces go through the same Goto with their local time, so sequences nest. One Pass names the
 * top-level record throughout; once that record is dead, false travels back up and nothing more is
 * played.
 */
#include "engine/anim/tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween/TweenAccess.h"

namespace Engine {

bool TweenPlayback::Advance(std::uint32_t root, double elapsed) {
    TweenRecord& record = m_Pool[root];
    return Goto(record, elapsed, {root, record.Generation});
}

// An endless record is first cut to the loop it is in: with Duration 2 and 5 seconds played, Loops
// becomes 2 + 1 = 3, which gives Span a finite end to jump to. The max keeps time from running
// back when Elapsed is already past that end.
bool TweenPlayback::Finish(std::uint32_t root) {
    TweenRecord& r = m_Pool[root];
    if (r.IsInfinite()) {
        const double played = std::max(0.0, r.Elapsed - r.Delay);
        r.Loops = r.Duration > 0 ? static_cast<int>(std::floor(played / r.Duration)) + 1 : 1;
    }
    return Advance(root, std::max(r.Elapsed, static_cast<double>(r.Span())));
}

// Started and Captured stay set, so a replay uses the same start and end values and does not run
// OnStart again.
void TweenPlayback::Rewind(TweenRecord& r) {
    if (r.Kind == TweenKind::Sequence) {
        RewindPieces(r);
        r.WalkLoop = 0;
    } else if (r.Started) {
        WriteTweenValue(r, r.Start);
    }
    r.Elapsed = 0;
    r.Completed = false;
    r.LoopsFired = 0;
}

void TweenPlayback::RewindPieces(TweenRecord& s) {
    // Last piece first, so the earliest piece of a property decides its start value.
    for (size_t i = s.Items.size(); i-- > 0;)
        if (s.Items[i].Record != NoTweenRecord) Rewind(m_Pool[s.Items[i].Record]);
    // Puts the walk before time 0, so callbacks at 0 count as not yet passed.
    s.WalkTime = -1;
}

// With a value of 2 now and a given end of 10 (not relative), the tween runs from 10 to 2.
// Captured then stops Startup from reading again, which would find the 10 just written.
void TweenPlayback::MakeFrom(TweenRecord& r) {
    if (r.Kind == TweenKind::Sequence) return;
    if (!r.Captured) {
        const TweenValue now = ReadTweenValue(r);
        r.Start = ResolveTweenEnd(r, now, r.End);
        r.End = now;
        r.Captured = true;
    } else {
        std::swap(r.Start, r.End);
    }
    WriteTweenValue(r, r.Start);
}

bool TweenPlayback::TargetsAlive(const TweenRecord& r) const {
    if (!r.Target.IsAlive() || !r.Bound.IsAlive()) return false;
    for (const SequenceItem& item : r.Items)
        if (item.Record != NoTweenRecord && !TargetsAlive(m_Pool[item.Record])) return false;
    return true;
}

// Only sets flags: the records keep their contents, but Find stops returning them, and that is how
// a running pass notices the kill.
void TweenPlayback::MarkDead(TweenRecord& r) {
    r.Dead = true;
    for (const SequenceItem& item : r.Items)
        if (item.Record != NoTweenRecord) MarkDead(m_Pool[item.Record]);
}

void TweenPlayback::Release(std::uint32_t index) {
    TweenRecord& r = m_Pool[index];
    // Pieces go first, because releasing the parent empties its Items.
    for (const SequenceItem& item : r.Items)
        if (item.Record != NoTweenRecord) Release(item.Record);
    m_Pool.Release(index);
}

bool TweenPlayback::Fire(const TweenCall<void()>& call, const Pass& pass) {
    if (call) call();
    return Alive(pass);
}

// Duration 2 and Loops 3: 5 seconds played gives loop 2 at time 1 with 2 loops done. At 6 the
// result is loop 2 at time 2, complete, not a fourth loop at time 0, so the tween rests on its
// end.
TweenPlayback::LoopPoint TweenPlayback::Resolve(const TweenRecord& r, double played) {
    if (r.Duration <= 0) return {0, 0, 1, true};
    const double d = r.Duration;
    if (!r.IsInfinite() && played >= d * r.Loops) return {r.Loops - 1, r.Duration, r.Loops, true};
    const int done = static_cast<int>(std::floor(played / d));
    return {done, static_cast<float>(played - done * d), done, false};
}

void TweenPlayback::Startup(TweenRecord& r) {
    // Endless loops of nothing would never let the clock move on.
    if (r.Duration <= 0 && r.IsInfinite()) r.Loops = 1;
    if (r.Kind == TweenKind::Sequence || r.Captured) return;
    // Read only once the delay has passed, so changes made to the property during the delay count.
    r.Start = ReadTweenValue(r);
    r.End = ResolveTweenEnd(r, r.Start, r.End);
    r.Captured = true;
}

bool TweenPlayback::Goto(TweenRecord& r, double elapsed, const Pass& pass) {
    r.Elapsed = elapsed;
    if (!r.Started) {
        if (elapsed < r.Delay) return true;
        Startup(r);
        r.Started = true;
        if (!Fire(r.OnStart, pass)) return false;
    }
    const LoopPoint at = Resolve(r, std::max(0.0, elapsed - r.Delay));
    if (!at.Complete) {
        // A sequence playing back (yoyo) may take a finished piece back into its time.
        r.Completed = false;
        // Lowering the count lets OnStepComplete run again for loops that are played again.
        r.LoopsFired = std::min(r.LoopsFired, at.LoopsDone);
    }
    if (r.Kind == TweenKind::Sequence) {
        if (!Walk(r, at, pass)) return false;
    } else {
        ShowAt(r, at);
        // Writing may run a caller's setter, which can kill the tween just as a callback can.
        if (!Alive(pass)) return false;
    }
    if (!Fire(r.OnUpdate, pass)) return false;
    // A long step can finish several loops; each gets its own call.
    while (r.LoopsFired < at.LoopsDone) {
        ++r.LoopsFired;
        if (!Fire(r.OnStepComplete, pass)) return false;
    }
    if (at.Complete && !r.Completed) {
        r.Completed = true;
        if (!Fire(r.OnComplete, pass)) return false;
    }
    return true;
}

void TweenPlayback::ShowAt(TweenRecord& r, const LoopPoint& at) {
    float progress = r.Duration > 0 ? at.Time / r.Duration : 1;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into a backward
    // loop eases 0.75.
    if (Backward(r, at.Loop)) progress = 1 - progress;
    WriteTweenValue(r, InterpolateTween(r, EaseValue(r.Easing, progress)));
}

// The last loop is never rewound here, since a complete sequence stays at Loop = Loops - 1. With 3
// loops, a jump to the end plays out and rewinds loops 0 and 1, then walks loop 2 to its end and
// leaves the pieces there. Under Yoyo nothing is rewound, as the next loop starts where the last
// one ended.
bool TweenPlayback::Walk(TweenRecord& s, const LoopPoint& at, const Pass& pass) {
    const float d = s.Duration;
    const float target = Backward(s, at.Loop) ? d - at.Time : at.Time;
    // Play out every loop that ended since the last walk, then into the current one.
    while (s.WalkLoop < at.Loop) {
        const float end = Backward(s, s.WalkLoop) ? 0 : d;
        const float from = s.WalkTime;
        s.WalkTime = end;
        if (!(end >= from ? WalkForward(s, from, end, pass) : WalkBackward(s, from, end, pass))) return false;
        ++s.WalkLoop;
        if (s.Loop == LoopType::Restart) RewindPieces(s);
    }
    const float from = s.WalkTime;
    s.WalkTime = target;
    return target >= from ? WalkForward(s, from, target, pass) : WalkBackward(s, from, target, pass);
}

bool TweenPlayback::WalkForward(TweenRecord& s, float from, float to, const Pass& pass) {
    for (size_t i = 0; i < s.Items.size(); ++i) {
        const SequenceItem& item = s.Items[i];
        if (item.Start > to) break;
        if (item.Record == NoTweenRecord) {
            // from is -1 at the start of a loop, so a callback at 0 runs on every loop.
            if (item.Start > from && !Fire(item.Call, pass)) return false;
            continue;
        }
        TweenRecord& piece = m_Pool[item.Record];
        // A piece at 1 with a span of 2 is still played on a walk from 2.5 to 4, which takes it to
        // local time 3 and so to its exact end; the next walk, from 4, skips it.
        if (item.Start + piece.Span() <= from) continue;  // finished on an earlier walk
        if (!Goto(piece, to - item.Start, pass)) return false;
    }
    return true;
}

bool TweenPlayback::WalkBackward(TweenRecord& s, float from, float to, const Pass& pass) {
    // Last piece first, so where pieces share a property the earliest one writes last and decides
    // the value.
    for (size_t i = s.Items.size(); i-- > 0;) {
        const SequenceItem& item = s.Items[i];
        if (item.Start > from) continue;
        if (item.Record == NoTweenRecord) {
            // Takes callbacks from `to` up to but not including `from`, the reverse of the forward
            // walk, so one sitting exactly on a yoyo's turning point runs once, not twice.
            if (item.Start < from && item.Start >= to && !Fire(item.Call, pass)) return false;
            continue;
        }
        TweenRecord& piece = m_Pool[item.Record];
        if (item.Start + piece.Span() < to) continue;
        // Walking back to 1 past a piece that starts at 2 gives -1, raised to 0 so the piece lands
        // on its start.
        if (!Goto(piece, std::max(0.0f, to - item.Start), pass)) return false;
    }
    return true;
}

}  // namespace Engine
