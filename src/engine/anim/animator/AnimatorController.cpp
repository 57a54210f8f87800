/*
 * Builds a controller from JSON in one pass: each state is read together with its clip, checked
 * against those before it and appended, and the default state is looked up once all are known.
 * Faults are raised through the field context, so a half-read controller is not returned.
 */
#include "engine/anim/animator/AnimatorController.h"

#include "engine/anim/animator/AssetReading.h"

namespace Engine {

namespace {

using namespace AssetReading;

AnimatorState ReadState(const Json& j, const FieldContext& ctx, const AnimatorController::ClipLoader& load) {
    AnimatorState state;
    std::string clipPath;
    Required(j, "Name", state.Name, ctx);
    Required(j, "Clip", clipPath, ctx);
    Optional(j, "Loop", state.Loop, ctx);
    Optional(j, "Speed", state.Speed, ctx);
    // Zero is accepted and holds the state at its start. A negative speed would run time
    // backwards, and ForEachEventPassed passes nothing then.
    if (state.Speed < 0) ctx.Child("Speed").Fail("must not be negative");
    std::string error;
    state.Clip = load(clipPath, error);
    if (!state.Clip) ctx.Child("Clip").Fail(error);
    return state;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Read(const Json& json,
                                                                   const FieldContext& context,
                                                                   const ClipLoader& loadClip) {
    AsObject(json, context);
    auto controller = std::make_shared<AnimatorController>();
    controller->m_Name = context.File();
    ForEachObject(json, "States", context, [&](const Json& s, const FieldContext& at) {
        AnimatorState state = ReadState(s, at, loadClip);
        // Looked up before the push, so a state cannot match itself. Unique names make the first
        // match in Find the only one.
        if (controller->Find(state.Name) >= 0) at.Fail("a second state named '" + state.Name + "'");
        controller->m_States.push_back(std::move(state));
    });
    if (controller->m_States.empty()) context.Fail("expected \"States\": a non-empty array of states");
    // Without this member the index stays 0, the first state, which the check for an empty list
    // has ensured exists.
    if (json.contains("DefaultState")) {
        std::string name;
        Required(json, "DefaultState", name, context);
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
