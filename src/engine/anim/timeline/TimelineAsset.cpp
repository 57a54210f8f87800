/*
 * Turns a timeline's JSON into a TimelineAsset. Load hands Read to AnimationAssets as a callback;
 * Read walks the tracks, and the track's kind decides which of its fields are filled. The asset's
 * duration grows with each track's end and can then be replaced by an authored one. Scheduling the
 * signals comes last, because it gathers them from the finished track list.
 */
#include "engine/anim/timeline/TimelineAsset.h"

#include <algorithm>

#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AssetReading.h"

namespace Engine {

template <>
struct EnumNames<TimelineTrackKind> {
    static constexpr std::pair<std::string_view, TimelineTrackKind> Values[] = {
        {"Animation", TimelineTrackKind::Animation},
        {"Activation", TimelineTrackKind::Activation},
        {"Transform", TimelineTrackKind::Transform},
        {"Signal", TimelineTrackKind::Signal}};
};

template <>
struct EnumNames<ActivationPostPlayback> {
    static constexpr std::pair<std::string_view, ActivationPostPlayback> Values[] = {
        {"Revert", ActivationPostPlayback::Revert},
        {"Active", ActivationPostPlayback::Active},
        {"Inactive", ActivationPostPlayback::Inactive},
        {"LeaveAsIs", ActivationPostPlayback::LeaveAsIs}};
};

namespace {

using namespace AssetReading;

// Start, ClipIn, Speed and Loop are read before Duration because the default length is worked out
// from them. A clip that cannot be loaded fails at "Clip" with the loader's own error text.
TimelineClip ReadClip(const Json& j, const FieldContext& ctx) {
    TimelineClip item;
    std::string path;
    Required(j, "Clip", path, ctx);
    std::string error;
    item.Clip = AnimationAssets::LoadClip(path, error);
    if (!item.Clip) ctx.Child("Clip").Fail(error);
    Optional(j, "Start", item.Start, ctx);
    Optional(j, "ClipIn", item.ClipIn, ctx);
    Optional(j, "Speed", item.Speed, ctx);
    Optional(j, "Loop", item.Loop, ctx);
    if (item.Start < 0 || item.ClipIn < 0) ctx.Fail("\"Start\" and \"ClipIn\" must not be negative");
    if (item.Speed <= 0) ctx.Child("Speed").Fail("must be above 0");
    // By default the item lasts as long as the rest of its clip at this speed: a 4 s clip with
    // ClipIn 1 and Speed 2 gives (4 - 1) / 2 = 1.5 s. A ClipIn past the clip's end gives 0 instead
    // of a negative length. The division relies on the Speed check above.
    item.Duration = std::max(item.Clip->Duration() - item.ClipIn, 0.0f) / item.Speed;
    Optional(j, "Duration", item.Duration, ctx);
    if (item.Duration < 0) ctx.Child("Duration").Fail("must not be negative");
    return item;
}

TimelineInterval ReadInterval(const Json& j, const FieldContext& ctx) {
    TimelineInterval interval;
    Required(j, "Start", interval.Start, ctx);
    Required(j, "Duration", interval.Duration, ctx);
    if (interval.Start < 0 || interval.Duration < 0)
        ctx.Fail("\"Start\" and \"Duration\" must not be negative");
    return interval;
}

// Fills only the fields of the track's own kind. The others keep their empty defaults, which lets
// TimelineTrack::End look at every field without asking for the kind.
void ReadItems(TimelineTrack& track, const Json& j, const FieldContext& ctx) {
    switch (track.Kind) {
        case TimelineTrackKind::Animation:
            ForEachObject(j, "Clips", ctx, [&](const Json& c, const FieldContext& at) {
                track.Clips.push_back(ReadClip(c, at));
            });
            // Clips may be authored in any order but are kept by start; the stable sort leaves
            // clips with equal starts in file order.
            std::stable_sort(track.Clips.begin(), track.Clips.end(),
                             [](const TimelineClip& a, const TimelineClip& b) { return a.Start < b.Start; });
            break;
        case TimelineTrackKind::Activation:
            ForEachObject(j, "Intervals", ctx, [&](const Json& i, const FieldContext& at) {
                track.Intervals.push_back(ReadInterval(i, at));
            });
            Optional(j, "PostPlayback", track.PostPlayback, ctx);
            break;
        case TimelineTrackKind::Transform:
            track.Curves = AnimationClip::Read(j, ctx, nullptr);
            break;
        case TimelineTrackKind::Signal:
            // Only the events are kept; the clip they were read into is dropped.
            track.Signals = AnimationClip::Read(j, ctx, "Signals")->Events();
            break;
    }
}

TimelineTrack ReadTrack(const Json& j, const FieldContext& ctx) {
    TimelineTrack track;
    Required(j, "Name", track.Name, ctx);
    Required(j, "Type", track.Kind, ctx);
    ReadItems(track, j, ctx);
    return track;
}

}  // namespace

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(std::string_view assetPath) {
    std::shared_ptr<const TimelineAsset> asset;
    AnimationAssets::Read(assetPath, [&](const Json& j, const FieldContext& ctx) { asset = Read(j, ctx); });
    return asset;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Read(const Json& json, const FieldContext& context) {
    AsObject(json, context);
    auto asset = std::make_shared<TimelineAsset>();
    asset->m_Name = context.File();
    ForEachObject(json, "Tracks", context, [&](const Json& t, const FieldContext& at) {
        TimelineTrack track = ReadTrack(t, at);
        // Names are the binding keys and Find returns the first match, so a second track of the
        // same name could not be reached by name.
        if (asset->Find(track.Name) >= 0) at.Child("Name").Fail("a second track named '" + track.Name + "'");
        // The end is taken before the track is moved from on the next line. Tracks ending at 3 s
        // and 5 s give a duration of 5.
        asset->m_Duration = std::max(asset->m_Duration, track.End());
        asset->m_Tracks.push_back(std::move(track));
    });
    // An authored duration wins even when it is shorter than the tracks.
    Optional(json, "Duration", asset->m_Duration, context);
    if (asset->m_Duration < 0) context.Child("Duration").Fail("must not be negative");
    asset->ScheduleSignals();
    return asset;
}

int TimelineAsset::Find(std::string_view trackName) const {
    for (size_t i = 0; i < m_Tracks.size(); ++i)
        if (m_Tracks[i].Name == trackName) return static_cast<int>(i);
    return -1;
}

// Merges the signals of all tracks by time. Tracks are gathered in order and the sort is stable,
// so equal times keep track order: signals at 1 and 3 on track 0 and at 1 and 2 on track 1 give
// times 1, 1, 2, 3 and tracks 0, 1, 1, 0. It appends to the schedule, so it must run once per
// asset.
void TimelineAsset::ScheduleSignals() {
    std::vector<std::pair<const AnimationEvent*, int>> all;
    for (size_t t = 0; t < m_Tracks.size(); ++t)
        for (const AnimationEvent& e : m_Tracks[t].Signals) all.emplace_back(&e, static_cast<int>(t));
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first->Time < b.first->Time; });
    // Both lists grow together, so one index serves a signal and its track.
    for (auto& [e, track] : all) {
        m_Signals.push_back(*e);
        m_SignalTracks.push_back(track);
    }
}

}  // namespace Engine
