// A component with a field of every kind the scene loader reads, and a loader that instances templates
// held in memory by name. Shared by the loader's tests and the scene-file fuzz target.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneLoader.h"

namespace SceneProbe {

enum class Kind { Pin, Parallel };

// Several defaults differ from the values the Bolt fixture is expected to give, such as m_Open
// true and m_Kind Parallel, so a field that was not read shows up in the tests.
struct Probe : Engine::Component {
    float m_Speed = 0;
    int m_Count = 0;
    bool m_Open = true;
    std::string m_Label;
    Engine::Vec2 m_Size;
    Engine::Vec3 m_Offset;
    Engine::Vec4 m_Box;
    Engine::Quat m_Turn;
    Engine::Color m_Tint;
    Kind m_Kind = Kind::Parallel;
    std::vector<float> m_Steps;
    Engine::Json m_Raw;
    Engine::Ref<Engine::SceneObject> m_Target;
    Engine::Ref<Engine::Transform> m_Place;
    Engine::Ref<Probe> m_Other;
    Engine::Ref<Probe> m_Self;
    std::vector<Engine::Ref<Engine::SceneObject>> m_Targets;
    // These two flags are written by OnCreate and are not registered as fields, so scene text
    // cannot set them.
    bool created = false;
    bool targetSeenAtCreate = false;
    void OnCreate() override {
        created = true;
        targetSeenAtCreate = static_cast<bool>(m_Target);
    }
};

}  // namespace SceneProbe

// Supplies the words that stand for the enum in scene text. It has to be specialised before the
// m_Kind field is registered below, and the error for a bad word is expected to list the names in
// this order.
template <>
struct Engine::EnumNames<SceneProbe::Kind> {
    static constexpr std::pair<std::string_view, SceneProbe::Kind> Values[] = {
        {"Pin", SceneProbe::Kind::Pin}, {"Parallel", SceneProbe::Kind::Parallel}};
};

namespace SceneProbe {

// A world whose loader knows "Probe" and finds templates in `templates`.
struct ProbeLoader {
    // The world, types and templates are declared ahead of the loader, so they exist when it is
    // built from them and outlive it on destruction.
    Engine::World world;
    Engine::TypeRegistry types;
    std::map<std::string, Engine::Json, std::less<>> templates;
    // The lambda returns a reference into the map, whose nodes stay in place when other templates
    // are added. It captures this, so a copied ProbeLoader would still look into the original's
    // templates. A missing name throws, and the loader is expected to report that as a scene file
    // error.
    Engine::SceneLoader loader{world, types, [this](std::string_view name) -> const Engine::Json& {
                                   auto found = templates.find(name);
                                   if (found == templates.end()) throw std::runtime_error("no such template");
                                   return found->second;
                               }};

    // Scene text can set a field by these names alone; a misspelt one such as "m_Sped" is refused
    // as unknown.
    ProbeLoader() {
        types.Register<Probe>("Probe")
            .Field("m_Speed", &Probe::m_Speed)
            .Field("m_Count", &Probe::m_Count)
            .Field("m_Open", &Probe::m_Open)
            .Field("m_Label", &Probe::m_Label)
            .Field("m_Size", &Probe::m_Size)
            .Field("m_Offset", &Probe::m_Offset)
            .Field("m_Box", &Probe::m_Box)
            .Field("m_Turn", &Probe::m_Turn)
            .Field("m_Tint", &Probe::m_Tint)
            .Field("m_Kind", &Probe::m_Kind)
            .Field("m_Steps", &Probe::m_Steps)
            .Field("m_Raw", &Probe::m_Raw)
            .Field("m_Target", &Probe::m_Target)
            .Field("m_Place", &Probe::m_Place)
            .Field("m_Other", &Probe::m_Other)
            .Field("m_Self", &Probe::m_Self)
            .Field("m_Targets", &Probe::m_Targets);
    }
};

}  // namespace SceneProbe
