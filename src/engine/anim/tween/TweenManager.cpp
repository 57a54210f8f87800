/*
 * Owns the tweens of one World and advances them on its physics and frame updates. A new tween
 * waits in a pending list, where it can still be configured or put into a sequence, until the next
 * pass moves it to the list of its clock. Passes and direct commands hand the actual playing to
 * m_Playback inside a guard that turns exceptions into a killed tween. Killing marks the record
 * dead; its slot is released when the lists are next joined or swept, so callbacks can kill tweens
 * while a list is being walked.
 */
#include "engine/anim/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"

namespace Engine {

namespace {

// Which manager serves which World, so components reach their World's tweens.
std::vector<std::pair<const World*, TweenManager*>>& Registry() {
    // A local static is built on first use, so it is ready however early the first manager is
    // made.
    static std::vector<std::pair<const World*, TweenManager*>> registry;
    return registry;
}

// Groups kinds for Kill: world and local space count as the same property, and whole sequences
// fall under Custom.
bool Animates(TweenKind kind, TweenProperty property) {
    switch (property) {
        case TweenProperty::Any:
            return true;
        case TweenProperty::Position:
            return kind == TweenKind::Position || kind == TweenKind::LocalPosition;
        case TweenProperty::Rotation:
            return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation ||
                   kind == TweenKind::RotationZ || kind == TweenKind::LocalRotationZ;
        case TweenProperty::Scale:
            return kind == TweenKind::Scale;
        case TweenProperty::Custom:
            return kind == TweenKind::Value || kind == TweenKind::Sequence;
    }
    return false;
}

}  // namespace

// The World and the registry both keep this object's address, which the destructor takes out
// again.
TweenManager::TweenManager(World& world) : m_World(world) {
    m_World.AddSubsystem(*this);
    Registry().emplace_back(&world, this);
}

TweenManager::~TweenManager() {
    m_World.RemoveSubsystem(*this);
    std::erase_if(Registry(), [this](auto& entry) { return entry.second == this; });
}

// Null when no manager serves the World, so callers must check.
TweenManager* TweenManager::Find(const World& world) {
    for (auto& [w, tweens] : Registry())
        if (w == &world) return tweens;
    return nullptr;
}

// The tween does not play yet: it waits in m_Pending, which leaves the caller time to chain
// settings. A negative duration becomes 0.
std::uint32_t TweenManager::Make(TweenKind kind, float duration) {
    const std::uint32_t index = m_Pool.Take();
    TweenRecord& r = m_Pool[index];
    r.Kind = kind;
    r.Duration = std::max(0.0f, duration);
    m_Pending.push_back(index);
    return index;
}

Tween TweenManager::MakeTransform(TweenKind kind, Transform& transform, TweenValue to, float duration) {
    const std::uint32_t index = Make(kind, duration);
    TweenRecord& r = m_Pool[index];
    r.Target = transform;
    // SetTarget replaces Target alone, so Bound still names the transform that is written to.
    r.Bound = transform;
    r.Written = &transform;
    r.End = to;
    return Tween(*this, index, r.Generation);
}

Tween TweenManager::MakeValue(const TweenTarget& target, TweenCall<TweenValue()> get,
                              TweenCall<void(const TweenValue&)> set, TweenValue to, float duration) {
    const std::uint32_t index = Make(TweenKind::Value, duration);
    TweenRecord& r = m_Pool[index];
    r.Target = target;
    r.Bound = target;
    r.Get = std::move(get);
    r.Set = std::move(set);
    r.End = to;
    return Tween(*this, index, r.Generation);
}

// Gives the tween a known start and marks it captured, which lets SetRelative resolve the end at
// once. The index is used unchecked, so the tween must be freshly made by this manager.
void TweenManager::Fix(const Tween& tween, TweenValue from) {
    TweenRecord& r = m_Pool[tween.m_Index];
    r.Start = from;
    r.Captured = true;
}

Tween TweenManager::Move(Transform& t, Vec3 to, float duration) {
    return MakeTransform(TweenKind::Position, t, ToTweenValue(to), duration);
}
Tween TweenManager::LocalMove(Transform& t, Vec3 to, float duration) {
    return MakeTransform(TweenKind::LocalPosition, t, ToTweenValue(to), duration);
}
Tween TweenManager::Rotate(Transform& t, Quat to, float duration) {
    return MakeTransform(TweenKind::Rotation, t, ToTweenValue(to), duration);
}
Tween TweenManager::LocalRotate(Transform& t, Quat to, float duration) {
    return MakeTransform(TweenKind::LocalRotation, t, ToTweenValue(to), duration);
}
Tween TweenManager::RotateZ(Transform& t, float degrees, float duration) {
    return MakeTransform(TweenKind::RotationZ, t, ToTweenValue(degrees), duration);
}
Tween TweenManager::LocalRotateZ(Transform& t, float degrees, float duration) {
    return MakeTransform(TweenKind::LocalRotationZ, t, ToTweenValue(degrees), duration);
}
Tween TweenManager::Scale(Transform& t, Vec3 to, float duration) {
    return MakeTransform(TweenKind::Scale, t, ToTweenValue(to), duration);
}

TweenSequence TweenManager::Sequence() {
    // Starts with no length; pieces, callbacks and intervals extend it as they are added.
    const std::uint32_t index = Make(TweenKind::Sequence, 0);
    return TweenSequence(*this, index, m_Pool[index].Generation);
}

// Returns how many tweens were killed. Pieces of a sequence are in none of these lists, so they
// are not matched by their own target; the sequence is matched by its target.
int TweenManager::Kill(const TweenTarget& target, TweenProperty property, bool complete) {
    int killed = 0;
    // Only what exists now: tweens that completion callbacks start are left alone.
    auto visit = [&](const std::vector<std::uint32_t>& list) {
        const size_t count = list.size();
        // Walks by index because a completion callback may start a tween, and the growing pending
        // list could invalidate iterators.
        for (size_t i = 0; i < count; ++i) {
            const std::uint32_t index = list[i];
            const TweenRecord& r = m_Pool[index];
            // Dead records stay listed until they are released, so they are skipped to keep the
            // count right.
            if (r.Dead || !r.Target.Is(target) || !Animates(r.Kind, property)) continue;
            KillRecord(index, complete);
            ++killed;
        }
    };
    visit(m_Pending);
    visit(m_Lists[0]);
    visit(m_Lists[1]);
    return killed;
}

// Ends everything without completing it. The lists keep their entries, so this can be called while
// a pass is walking them.
void TweenManager::KillAll() {
    for (std::uint32_t index : m_Pending) m_Playback.MarkDead(m_Pool[index]);
    for (auto& list : m_Lists)
        for (std::uint32_t index : list) m_Playback.MarkDead(m_Pool[index]);
}

// Paused tweens and finished ones that were kept also count, as long as their targets live.
bool TweenManager::IsTweening(const TweenTarget& target) const {
    auto has = [&](const std::vector<std::uint32_t>& list) {
        return std::any_of(list.begin(), list.end(), [&](std::uint32_t index) {
            const TweenRecord& r = m_Pool[index];
            return !r.Dead && r.Target.Is(target) && m_Playback.TargetsAlive(r);
        });
    };
    return has(m_Pending) || has(m_Lists[0]) || has(m_Lists[1]);
}

// A sequence counts as one, and its pieces are not counted.
int TweenManager::ActiveCount() const {
    auto live = [&](const std::vector<std::uint32_t>& list) {
        return std::count_if(list.begin(), list.end(),
                             [&](std::uint32_t index) { return !m_Pool[index].Dead; });
    };
    return static_cast<int>(live(m_Pending) + live(m_Lists[0]) + live(m_Lists[1]));
}

// Runs one playback action on a record and returns whether the tween lives on. A false result or a
// std::exception marks it dead, so one failing callback does not stop the rest of the pass.
template <class Play>
bool TweenManager::Guarded(std::uint32_t index, Play&& play) {
    // This reference is used again after play(), whose callbacks may make new tweens, so the pool
    // must keep records in place as it grows.
    TweenRecord& r = m_Pool[index];
    // While set, KillRecord will not finish this tween and CompleteRecord and RestartRecord ignore
    // it, so its own callbacks cannot re-enter its playback.
    r.Busy = true;
    // Stays false if play() throws, which leads to the kill below.
    bool alive = false;
    try {
        alive = play();
    } catch (const std::exception& e) {
        Log::Error("A tween failed and was killed: {0}", e.what());
    }
    r.Busy = false;
    if (!alive) m_Playback.MarkDead(r);
    return alive;
}

void TweenManager::KillRecord(std::uint32_t index, bool complete) {
    TweenRecord& r = m_Pool[index];
    if (r.Dead) return;
    // A tween of a destroyed object dies quietly, completing or not; one cannot complete itself.
    if (complete && !r.Busy && m_Playback.TargetsAlive(r))
        Guarded(index, [&] { return m_Playback.Finish(index); });
    // Guarded may already have marked the record, so MarkDead has to accept a second call.
    m_Playback.MarkDead(r);
}

void TweenManager::CompleteRecord(std::uint32_t index) {
    TweenRecord& r = m_Pool[index];
    if (r.Dead || r.Busy) return;
    const bool finished =
        m_Playback.TargetsAlive(r) && Guarded(index, [&] { return m_Playback.Finish(index); });
    // A tween without auto-kill stays after finishing, but one that failed or lost its target dies
    // either way.
    if (!finished || r.AutoKill) m_Playback.MarkDead(r);
}

void TweenManager::RestartRecord(std::uint32_t index) {
    TweenRecord& r = m_Pool[index];
    if (r.Dead || r.Busy) return;
    if (!m_Playback.TargetsAlive(r)) {
        m_Playback.MarkDead(r);
        return;
    }
    // Runs under the guard so that an exception while rewinding kills the tween rather than
    // reaching the caller.
    auto rewind = [&] {
        m_Playback.Rewind(r);
        return true;
    };
    // Set after the rewind, so a paused tween plays again too.
    if (Guarded(index, rewind)) r.Playing = true;
}

// Gives the sequence's record while its layout may still change, otherwise null. It is closed once
// it is scheduled, started or placed in another sequence.
TweenRecord* TweenManager::Buildable(const TweenHandle& sequence) {
    TweenRecord* s = Find(sequence);
    if (!s || s->Kind != TweenKind::Sequence) return nullptr;
    if (s->Scheduled || s->Started || s->Nested) {
        Log::Warning("A sequence can only be built before it first plays");
        return nullptr;
    }
    return s;
}

bool TweenManager::AddPiece(const TweenHandle& sequence, float time, const TweenHandle& piece, bool prepend) {
    TweenRecord* s = Buildable(sequence);
    // The stored index refers to this manager's pool, so a piece from another manager is refused.
    TweenRecord* p = piece.m_Manager == this ? Find(piece) : nullptr;
    if (!s) return false;
    if (!p || p == s || p->Nested || p->Scheduled || p->Started) {
        Log::Warning("A tween can join one sequence, and only before it first plays");
        return false;
    }
    // Done before Span() is read, because the layout needs a finite length.
    if (p->IsInfinite()) {
        Log::Warning("A tween that loops without end plays once inside a sequence");
        p->Loops = 1;
    }
    // From here the piece's handle refuses changes, which keeps its length equal to the span laid
    // out here.
    p->Nested = true;
    // Otherwise JoinPending would schedule the piece on its own as well as inside the sequence.
    std::erase(m_Pending, piece.m_Index);
    const float span = p->Span();
    if (prepend) {
        // Makes room at the front: items at 0 and 2 with duration 3 and a new span of 1.5 move to
        // 1.5 and 3.5, and the duration becomes 4.5.
        for (SequenceItem& item : s->Items) item.Start += span;
        s->Duration += span;
    }
    time = std::max(0.0f, time);
    auto byStart = [](float t, const SequenceItem& item) { return t < item.Start; };
    // Items stay sorted by start, and equal starts keep the order they were added in. A prepended
    // piece goes first whatever its time, so its time should be 0.
    auto at = prepend ? s->Items.begin() : std::upper_bound(s->Items.begin(), s->Items.end(), time, byStart);
    s->Items.insert(at, SequenceItem{time, piece.m_Index, {}});
    s->Duration = std::max(s->Duration, time + span);
    // Remembers where the latest piece starts; callbacks and intervals leave it unchanged.
    s->LastInsert = time;
    return true;
}

void TweenManager::AddCallback(const TweenHandle& sequence, float time, TweenCall<void()> call) {
    TweenRecord* s = Buildable(sequence);
    if (!s) return;
    time = std::max(0.0f, time);
    auto byStart = [](float t, const SequenceItem& item) { return t < item.Start; };
    // NoTweenRecord marks an item that has a callback instead of a piece.
    s->Items.insert(std::upper_bound(s->Items.begin(), s->Items.end(), time, byStart),
                    SequenceItem{time, NoTweenRecord, std::move(call)});
    // A callback takes no time itself, but one placed past the end lengthens the sequence to reach
    // it.
    s->Duration = std::max(s->Duration, time);
}

void TweenManager::AddInterval(const TweenHandle& sequence, float seconds, bool prepend) {
    TweenRecord* s = Buildable(sequence);
    if (!s) return;
    seconds = std::max(0.0f, seconds);
    if (prepend)
        for (SequenceItem& item : s->Items) item.Start += seconds;
    // An interval stores no item: at the end it is just extra duration, at the front it also
    // shifts what is there.
    s->Duration += seconds;
}

void TweenManager::OnFixedUpdate(float dt) {
    RunPass(TweenUpdate::Physics, dt);
}

void TweenManager::OnUpdate(float /*dt*/, float realDt) {
    // Kept for OnPostUpdate, which gets no real time of its own, so this must run earlier in the
    // frame.
    m_RealDt = realDt;
}

void TweenManager::OnPostUpdate(float dt) {
    RunPass(TweenUpdate::Frame, dt);
}

void TweenManager::RunPass(TweenUpdate update, float dt) {
    // Takes in tweens made since the last pass, for both clocks, so a physics pass also fixes the
    // clock of a waiting frame tween. Tweens started by callbacks below stay pending until the
    // next pass.
    JoinPending();
    const std::vector<std::uint32_t>& list = m_Lists[static_cast<int>(update)];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t index = list[i];
        TweenRecord& r = m_Pool[index];
        if (r.Dead || !r.Playing || r.Completed) continue;
        if (!m_Playback.TargetsAlive(r)) {
            m_Playback.MarkDead(r);
            continue;
        }
        // Real time applies to the frame pass only; an unscaled physics tween still gets the fixed
        // step.
        Step(index, r.Unscaled && update == TweenUpdate::Frame ? m_RealDt : dt);
    }
    // Waits until the walk is over, since it shifts entries within the lists. It also clears
    // tweens killed outside a pass.
    Sweep();
}

void TweenManager::Step(std::uint32_t index, float dt) {
    TweenRecord& r = m_Pool[index];
    // Advance gets the time to reach, not the step: 1.5 seconds elapsed and a step of 0.25 give
    // 1.75. Storing the new time is left to it.
    const double to = r.Elapsed + dt;
    // AutoKill is read after Advance, so a completion callback can still decide whether the tween
    // stays.
    if (Guarded(index, [&] { return m_Playback.Advance(index, to); }) && r.Completed && r.AutoKill)
        m_Playback.MarkDead(r);
}

void TweenManager::JoinPending() {
    for (std::uint32_t index : m_Pending) {
        TweenRecord& r = m_Pool[index];
        // Killed before it ever played, so its slot goes back without entering a list.
        if (r.Dead) {
            m_Playback.Release(index);
            continue;
        }
        // From now on the clock is fixed, and the tween can neither join a sequence nor, if it is
        // one, be built further.
        r.Scheduled = true;
        m_Lists[static_cast<int>(r.Update)].push_back(index);
    }
    m_Pending.clear();
}

// Packs each list in place and keeps the playing order: with 7 dead, 4, 7, 9 becomes 4, 9. The
// write position never passes the read position, so no unread entry is overwritten.
void TweenManager::Sweep() {
    for (auto& list : m_Lists) {
        size_t kept = 0;
        for (std::uint32_t index : list) {
            if (m_Pool[index].Dead)
                m_Playback.Release(index);
            else
                list[kept++] = index;
        }
        list.resize(kept);
    }
}

}  // namespace Engine
