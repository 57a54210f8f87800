/*
 * Turns JSON text into a checked PhysicsSettings value and edits its table of colliding layers.
 * Load parses the file and passes the result to FromJson, which starts from the defaults and
 * replaces just the keys it finds. Reader throws at the first wrong value, so a caller gets
 * complete settings or an exception. Layer names are read before the ignore pairs, which refer to
 * them by name.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <sstream>

#include "engine/SceneFileError.h"

namespace Engine {

namespace {

// Reads the settings file, naming the file and the JSON path of whatever is wrong.
class Reader {
public:
    explicit Reader(const std::string& file) : m_File(file) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw SceneFileError(m_File, path, what);
    }
    float Number(const Json& j, const std::string& path) const {
        if (!j.is_number()) Fail(path, "expected a number, got " + j.dump());
        return j.get<float>();
    }
    int Count(const Json& j, const std::string& path) const {
        if (!j.is_number_integer() || j.get<int>() < 1) Fail(path, "expected a whole number of at least 1");
        return j.get<int>();
    }
    std::string Name(const Json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "expected a layer name, got " + j.dump());
        return j.get<std::string>();
    }
    void Layers(const Json& j, PhysicsSettings& s) const {
        if (!j.is_array() || j.size() > PhysicsSettings::LayerCount)
            Fail("/layers", "expected an array of at most 32 layer names");
        // Clears the default name too, so a file with "layers" has to list "Default" itself to
        // keep it. The duplicate check below then sees just the names this file has given so far.
        s.LayerNames = {};
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string path = "/layers/" + std::to_string(i);
            std::string name = Name(j[i], path);
            // An empty name leaves its slot unnamed, so it may occur more than once.
            if (!name.empty() && s.NameToLayer(name) >= 0) Fail(path, "layer '" + name + "' is named twice");
            s.LayerNames[i] = name;
        }
    }
    void Ignore(const Json& j, PhysicsSettings& s) const {
        if (!j.is_array()) Fail("/ignore", "expected an array of [layer, layer] pairs");
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string path = "/ignore/" + std::to_string(i);
            if (!j[i].is_array() || j[i].size() != 2) Fail(path, "expected two layer names");
            int layers[2];
            for (std::size_t k = 0; k < 2; ++k) {
                std::string name = Name(j[i][k], path + "/" + std::to_string(k));
                layers[k] = s.NameToLayer(name);
                if (layers[k] < 0) Fail(path + "/" + std::to_string(k), "unknown layer '" + name + "'");
            }
            s.SetLayersIgnore(layers[0], layers[1], true);
        }
    }

private:
    // A reference: the string given to the constructor has to outlive the Reader.
    const std::string& m_File;
};

}  // namespace

// Changes both halves of the pair to keep the table symmetric. For layers 3 and 5, bitA is 8 and
// bitB is 32: ignoring clears bit 5 of entry 3 and bit 3 of entry 5. Index wraps its argument, so
// 32 acts as layer 0.
void PhysicsSettings::SetLayersIgnore(int a, int b, bool ignore) {
    std::uint32_t bitA = 1u << Index(a), bitB = 1u << Index(b);
    if (ignore) {
        CollisionMasks[Index(a)] &= ~bitB;
        CollisionMasks[Index(b)] &= ~bitA;
    } else {
        CollisionMasks[Index(a)] |= bitB;
        CollisionMasks[Index(b)] |= bitA;
    }
}

int PhysicsSettings::NameToLayer(const std::string& name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (LayerNames[Index(i)] == name) return i;
    return -1;
}

PhysicsSettings PhysicsSettings::FromJson(const Json& j, const std::string& file) {
    Reader read(file);
    if (!j.is_object()) read.Fail("", "expected an object");
    PhysicsSettings s;
    if (j.contains("gravity")) {
        const Json& g = j["gravity"];
        if (!g.is_array() || g.size() != 2) read.Fail("/gravity", "expected [x, y]");
        s.Gravity = {read.Number(g[0], "/gravity/0"), read.Number(g[1], "/gravity/1")};
    }
    if (j.contains("velocityIterations"))
        s.VelocityIterations = read.Count(j["velocityIterations"], "/velocityIterations");
    if (j.contains("positionIterations"))
        s.PositionIterations = read.Count(j["positionIterations"], "/positionIterations");
    if (j.contains("subSteps")) s.SubSteps = read.Count(j["subSteps"], "/subSteps");
    if (j.contains("kinematicTeleportDistance"))
        s.KinematicTeleportDistance =
            read.Number(j["kinematicTeleportDistance"], "/kinematicTeleportDistance");
    if (j.contains("layers")) read.Layers(j["layers"], s);
    if (j.contains("ignore")) read.Ignore(j["ignore"], s);
    return s;
}

PhysicsSettings PhysicsSettings::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SceneFileError(path, "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Parses without exceptions and accepts comments; a syntax error comes back as a discarded
    // value, reported below with the file's name.
    Json j = Json::parse(text.str(), nullptr, false, true);
    if (j.is_discarded()) throw SceneFileError(path, "", "is not valid JSON");
    return FromJson(j, path);
}

}  // namespace Engine
