#include "engine/anim/timeline/TimelineComponents.h"

#include "engine/TypeRegistry.h"
#include "engine/anim/timeline/TimelinePlayer.h"

namespace Engine {

template <>
struct EnumNames<TimelineWrapMode> {
    static constexpr std::pair<std::string_view, TimelineWrapMode> Values[] = {
        {"None", TimelineWrapMode::None}, {"Hold", TimelineWrapMode::Hold}, {"Loop", TimelineWrapMode::Loop}};
};

template <>
struct FieldCodec<TimelineBinding> {
    static void Read(const Json& j, TimelineBinding& out, const FieldContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected {\"Track\": name, \"Object\": path}, got " + j.dump());
        auto track = j.find("Track");
        auto object = j.find("Object");
        if (track == j.end()) ctx.Fail("missing \"Track\"");
        if (object == j.end()) ctx.Fail("missing \"Object\"");
        FieldCodec<std::string>::Read(*track, out.Track, ctx.Child("Track"));
        FieldCodec<Ref<SceneObject>>::Read(*object, out.Object, ctx.Child("Object"));
    }
};

void RegisterTimelineComponents(TypeRegistry& types) {
    types.Register<TimelinePlayer>("TimelinePlayer")
        .Field("m_Asset", &TimelinePlayer::m_Asset)
        .Field("m_PlayOnCreate", &TimelinePlayer::m_PlayOnCreate)
        .Field("m_WrapMode", &TimelinePlayer::m_WrapMode)
        .Field("m_Bindings", &TimelinePlayer::m_Bindings);
}

}  // namespace Engine
