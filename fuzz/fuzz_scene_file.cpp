// Scene and template files: parsed, built as a scene and instanced as a template, with the probe component
// whose fields are of every kind the loader reads. A bad file raises SceneFileError and leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/SceneLoader.h"
#include "engine/SceneProbe.h"

namespace {

using namespace Engine;

// A template the inputs may instance by name, beside the input itself as "Input".
constexpr const char* BoltTemplate = R"({"name": "Bolt", "layer": "Bolt", "components": [
    {"type": "Probe", "m_Target": "Nut", "m_Place": ".", "m_Other": "Nut", "m_Targets": ["Nut", "."]}],
    "children": [{"name": "Nut", "position": [1, 2], "components": [{"type": "Probe", "m_Speed": 2}]}]})";

struct Loader : SceneProbe::ProbeLoader {
    Loader() {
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
