/*
 * Parses clip JSON into curves and time-ordered events and maps a playhead to a time inside the
 * clip. Read walks the "Curves" array and then the events, each element with its own child context
 * so that a fault carries its place in the file. ReadCurve settles the property address before the
 * keys, because the address decides what shape each key's value must have. The length is worked
 * out last, from what was read.
 */
#include "engine/anim/animator/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator/AssetReading.h"

namespace Engine {

// A specialization has to stand before the first use that would instantiate the template, so keep
// it above the readers.
template <>
struct EnumNames<CurveInterpolation> {
    static constexpr std::pair<std::string_view, CurveInterpolation> Values[] = {
        {"Linear", CurveInterpolation::Linear},
        {"Constant", CurveInterpolation::Constant},
        {"Smooth", CurveInterpolation::Smooth}};
};

namespace {

using namespace AssetReading;

// Four numbers are taken as x, y, z, w and normalized, so [0, 0, 0, 2] becomes [0, 0, 0, 1]. Every
// other form is left to the Quat codec and its result is used unchanged.
CurveValue ReadRotation(const Json& j, const FieldContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        Vec4 q;
        FieldCodec<Vec4>::Read(j, q, ctx);
        Quat n = Quat{q.x, q.y, q.z, q.w}.Normalized();
        return {n.x, n.y, n.z, n.w};
    }
    Quat q;
    FieldCodec<Quat>::Read(j, q, ctx);
    return {q.x, q.y, q.z, q.w};
}

CurveValue ReadKeyValue(const Json& j, const PropertyAddress& address, const FieldContext& ctx) {
    switch (address.Property) {
        case AnimatedProperty::LocalRotation:
            return ReadRotation(j, ctx);
        case AnimatedProperty::Color: {
            Color c;
            FieldCodec<Color>::Read(j, c, ctx);
            return {c.r, c.g, c.b, c.a};
        }
        // A boolean becomes 1 or 0; anything else leaves the switch and is read as a plain number
        // below.
        case AnimatedProperty::Active:
            if (j.is_boolean()) return {j.get<bool>() ? 1.0f : 0.0f};
            break;
        default:
            // A position or scale with an axis has one channel, so it too falls through to the
            // single float.
            if (address.Channels() == 3) {
                Vec3 v;
                FieldCodec<Vec3>::Read(j, v, ctx);
                return {v.x, v.y, v.z};
            }
            break;
    }
    float value = 0;
    FieldCodec<float>::Read(j, value, ctx);
    return {value};
}

// A key is [time, value] or {"Time": time, "Value": value}.
CurveKey ReadKey(const Json& j, const PropertyAddress& address, const FieldContext& ctx) {
    CurveKey key;
    if (j.is_array() && j.size() == 2) {
        FieldCodec<float>::Read(j[0], key.Time, ctx.Child(size_t{0}));
        key.Value = ReadKeyValue(j[1], address, ctx.Child(1));
    } else if (j.is_object() && j.contains("Value")) {
        Required(j, "Time", key.Time, ctx);
        key.Value = ReadKeyValue(j["Value"], address, ctx.Child("Value"));
    } else {
        ctx.Fail("expected a key [time, value] or {\"Time\", \"Value\"}, got " + j.dump());
    }
    if (key.Time < 0) ctx.Fail("a key's time must not be negative");
    return key;
}

// Refuses an empty list, so a curve read from a file has at least one key to hold.
std::vector<CurveKey> ReadKeys(const Json& j, const PropertyAddress& address, const FieldContext& ctx) {
    if (!j.is_array() || j.empty()) ctx.Fail("expected a non-empty array of keys, got " + j.dump());
    std::vector<CurveKey> keys;
    keys.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        keys.push_back(ReadKey(j[i], address, ctx.Child(i)));
        // Equal times are allowed and make a jump: with keys [1, 0] and [1, 5], the curve heads
        // for 0 before time 1 and shows 5 from time 1 on.
        if (i > 0 && keys[i].Time < keys[i - 1].Time) ctx.Child(i).Fail("keys must be in time order");
    }
    return keys;
}

ClipCurve ReadCurve(const Json& j, const FieldContext& ctx) {
    ClipCurve curve;
    Optional(j, "Path", curve.Path, ctx);
    std::string name;
    Required(j, "Property", name, ctx);
    PropertyAddress address;
    if (!ParsePropertyAddress(name, address)) ctx.Child("Property").Fail("unknown property '" + name + "'");
    auto interpolation = CurveInterpolation::Linear;
    Optional(j, "Interpolation", interpolation, ctx);
    // The flag overrides whatever interpolation the file gives, since a value between 0 and 1 has
    // no meaning for it.
    if (address.Property == AnimatedProperty::Active) interpolation = CurveInterpolation::Constant;
    if (!j.contains("Keys")) ctx.Fail("missing \"Keys\"");
    curve.Curve = AnimationCurve(address, ReadKeys(j["Keys"], address, ctx.Child("Keys")), interpolation);
    return curve;
}

AnimationEvent ReadEvent(const Json& j, const FieldContext& ctx) {
    AnimationEvent e;
    Required(j, "Time", e.Time, ctx);
    Required(j, "Name", e.Name, ctx);
    Optional(j, "Arg", e.Arg, ctx);
    if (e.Time < 0) ctx.Child("Time").Fail("an event's time must not be negative");
    return e;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Read(const Json& json, const FieldContext& context) {
    return Read(json, context, "Events");
}

std::shared_ptr<const AnimationClip> AnimationClip::Read(const Json& json, const FieldContext& context,
                                                         const char* eventsKey) {
    AsObject(json, context);
    auto clip = std::make_shared<AnimationClip>();
    clip->m_Name = context.File();
    ForEachObject(json, "Curves", context,
                  [&](const Json& c, const FieldContext& at) { clip->m_Curves.push_back(ReadCurve(c, at)); });
    if (eventsKey)
        ForEachObject(json, eventsKey, context, [&](const Json& e, const FieldContext& at) {
            clip->m_Events.push_back(ReadEvent(e, at));
        });
    // Sorting lets back() serve as the latest event below. The stable sort keeps events with the
    // same time in file order.
    std::stable_sort(clip->m_Events.begin(), clip->m_Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });

    // Without "Duration", a last event at 1.2 and a longest curve ending at 0.8 give a length of
    // 1.2.
    float last = clip->m_Events.empty() ? 0 : clip->m_Events.back().Time;
    for (const ClipCurve& c : clip->m_Curves) last = std::max(last, c.Curve.EndTime());
    clip->m_Duration = last;
    if (json.contains("Duration")) {
        Required(json, "Duration", clip->m_Duration, context);
        if (clip->m_Duration < 0) context.Child("Duration").Fail("must not be negative");
        // Only events are held to a given duration; keys beyond it are accepted, and ClipTime does
        // not reach past the end. With a null eventsKey the event list is empty, so the null never
        // gets to Child.
        if (!clip->m_Events.empty() && clip->m_Events.back().Time > clip->m_Duration)
            context.Child(eventsKey).Fail("an event lies after the end of the clip");
    }
    return clip;
}

float AnimationClip::ClipTime(double time, bool loop) const {
    // An empty clip has length 0, and fmod by zero would give NaN.
    if (m_Duration <= 0) return 0;
    // With a duration of 2, time 5 gives 1 and time 4 gives 0, the start rather than the end.
    // Negative times count as 0. The remainder is taken in double, so a long-running playhead
    // keeps its precision.
    if (loop) return static_cast<float>(std::fmod(std::max(time, 0.0), static_cast<double>(m_Duration)));
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(m_Duration)));
}

}  // namespace Engine
