/*
 * Describes the timeline player to the type registry: the texts of its wrap modes, how one binding
 * is read from JSON, and which members are authored fields.
 */
#include "engine/anim/timeline/TimelineComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/anim/animator/AssetReading.h"
#include "engine/anim/timeline/TimelinePlayer.h"

namespace Engine {

template <>
struct EnumNames<TimelineWrapMode> {
    static constexpr std::pair<std::string_view, TimelineWrapMode> Values[] = {
        {"None", TimelineWrapMode::None}, {"Hold", TimelineWrapMode::Hold}, {"Loop", TimelineWrapMode::Loop}};
};

template <>
struct FieldCodec<TimelineBinding> {
    // Both keys are required, so a binding that lacks its track or its object is an error rather
    // than an empty entry.
    static void Read(const Json& j, TimelineBinding& out, const FieldContext& ctx) {
        AssetReading::AsObject(j, ctx);
        AssetReading::Required(j, "Track", out.Track, ctx);
        AssetReading::Required(j, "Object", out.Object, ctx);
    }
};

void RegisterTimelineComponents(TypeRegistry& types) {
    // These strings are the keys scene files use; changing one breaks existing scenes.
    types.Register<TimelinePlayer>("TimelinePlayer")
        .Field("m_Asset", &TimelinePlayer::m_Asset)
        .Field("m_PlayOnCreate", &TimelinePlayer::m_PlayOnCreate)
        .Field("m_WrapMode", &TimelinePlayer::m_WrapMode)
        .Field("m_Bindings", &TimelinePlayer::m_Bindings);
}

}  // namespace Engine
