#include "engine/anim/animator/AnimatorController.h"

namespace Engine {

namespace {

AnimatorState ReadState(const Json& j, const FieldContext& ctx, const AnimatorController::ClipLoader& load) {
    if (!j.is_object()) ctx.Fail("expected a state object, got " + j.dump());
    AnimatorState state;
    auto name = j.find("Name");
    auto clip = j.find("Clip");
    if (name == j.end()) ctx.Fail("missing \"Name\"");
    if (clip == j.end()) ctx.Fail("missing \"Clip\"");
    FieldCodec<std::string>::Read(*name, state.Name, ctx.Child("Name"));
    std::string clipPath;
    FieldCodec<std::string>::Read(*clip, clipPath, ctx.Child("Clip"));
    if (auto loop = j.find("Loop"); loop != j.end())
        FieldCodec<bool>::Read(*loop, state.Loop, ctx.Child("Loop"));
    if (auto speed = j.find("Speed"); speed != j.end()) {
        FieldCodec<float>::Read(*speed, state.Speed, ctx.Child("Speed"));
        if (state.Speed < 0) ctx.Child("Speed").Fail("must not be negative");
    }
    std::string error;
    state.Clip = load(clipPath, error);
    if (!state.Clip) ctx.Child("Clip").Fail(error);
    return state;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Read(const Json& json,
                                                                   const FieldContext& context,
                                                                   const ClipLoader& loadClip) {
    if (!json.is_object()) context.Fail("expected an object, got " + json.dump());
    auto states = json.find("States");
    if (states == json.end() || !states->is_array() || states->empty())
        context.Fail("expected \"States\": a non-empty array of states");
    auto controller = std::make_shared<AnimatorController>();
    controller->m_Name = context.File();
    const FieldContext list = context.Child("States");
    for (size_t i = 0; i < states->size(); ++i) {
        AnimatorState state = ReadState((*states)[i], list.Child(i), loadClip);
        if (controller->Find(state.Name) >= 0)
            list.Child(i).Fail("a second state named '" + state.Name + "'");
        controller->m_States.push_back(std::move(state));
    }
    if (auto def = json.find("DefaultState"); def != json.end()) {
        std::string name;
        FieldCodec<std::string>::Read(*def, name, context.Child("DefaultState"));
        controller->m_DefaultState = controller->Find(name);
        if (controller->m_DefaultState < 0)
            context.Child("DefaultState").Fail("no state named '" + name + "'");
    }
    return controller;
}

int AnimatorController::Find(std::string_view name) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].Name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
