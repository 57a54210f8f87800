// Scene and template files: parsed, built as a scene and instanced as a template, with a component whose
// fields are of every kind the loader reads. A bad file raises SceneFileError and leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneLoader.h"

namespace {

using namespace Engine;

enum class Kind { Pin, Parallel };

struct Probe : Component {
    float m_Speed = 0;
    int m_Count = 0;
    bool m_Open = true;
    std::string m_Label;
    Vec2 m_Size;
    Vec3 m_Offset;
    Vec4 m_Box;
    Quat m_Turn;
    Color m_Tint;
    Kind m_Kind = Kind::Parallel;
    std::vector<float> m_Steps;
    Json m_Raw;
    Ref<SceneObject> m_Target;
    Ref<Transform> m_Place;
    Ref<Probe> m_Other;
    std::vector<Ref<SceneObject>> m_Targets;
};

}  // namespace

template <>
struct Engine::EnumNames<Kind> {
    static constexpr std::pair<std::string_view, Kind> Values[] = {{"Pin", Kind::Pin},
                                                                   {"Parallel", Kind::Parallel}};
};

namespace {

// A template the inputs may instance by name, beside the input itself as "Input".
constexpr const char* BoltTemplate = R"({"name": "Bolt", "layer": "Bolt", "components": [
    {"type": "Probe", "m_Target": "Nut", "m_Place": ".", "m_Other": "Nut", "m_Targets": ["Nut", "."]}],
    "children": [{"name": "Nut", "position": [1, 2], "components": [{"type": "Probe", "m_Speed": 2}]}]})";

struct Loader {
    World world;
    TypeRegistry types;
    std::map<std::string, Json, std::less<>> templates;
    SceneLoader loader{world, types, [this](std::string_view name) -> const Json& {
                           auto found = templates.find(name);
                           if (found == templates.end()) throw std::runtime_error("no such template");
                           return found->second;
                       }};

    Loader() {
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
            .Field("m_Targets", &Probe::m_Targets);
        int layer = 0;
        for (const char* name :
             {"Default", "Wall", "Bolt", "Hard", "Stone", "Trigger", "OnlyPhysics", "Coin"})
            world.Layers().SetName(layer++, name);
        templates["Bolt"] = SceneLoader::Parse(BoltTemplate, "Bolt");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Loader* shared = new Loader;
    Loader& l = *shared;
    Json file;
    try {
        file = SceneLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.json");
    } catch (const SceneFileError&) {
        return 0;
    }
    try {
        l.loader.LoadScene(file, "Fuzz.json", 1);
    } catch (const SceneFileError&) {
        if (!l.world.Roots().empty()) __builtin_trap();  // nothing half-built stays
    }
    l.templates["Input"] = file;
    try {
        l.loader.Instantiate("Input", nullptr, {}, {});
    } catch (const SceneFileError&) {
    }
    l.templates.erase("Input");
    l.world.Clear();
    return 0;
}
