/*
 * Turns JSON descriptions and their GLSL sources into named shaders. Read parses a description and
 * gathers its sources into an Entry; Build compiles that Entry and gives the shader its blend and
 * defaults. LoadFolder stops after Read and leaves Build to Find, while LoadFile runs both at
 * once. Faults met while reading travel as a DescriptionError or a JSON exception, and Read turns
 * either into its error text. New entries go to the front of m_Shaders and Find takes the first
 * match, so the newest of two equal names wins.
 */
#include "engine/render/ShaderLibrary.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "engine/render/ShaderProperty.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// A description's fault, with the JSON path it was found at.
struct DescriptionError {
    std::string Path;
    std::string What;
};

bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// GLSL has no includes; `#include "File.glsl"` lines are replaced by that file from the same folder.
bool ReadSource(const std::filesystem::path& file, std::string& source, std::string& error, int depth = 0) {
    std::string text;
    if (!ReadText(file, text)) {
        error = "cannot read '" + file.filename().string() + "'";
        return false;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        size_t open = line.find('"');
        // The directive must start its line; an indented one, or one with no quote, is copied
        // through as ordinary source.
        if (!line.starts_with("#include") || open == std::string::npos) {
            source += line + '\n';
            continue;
        }
        std::string included = line.substr(open + 1, line.find('"', open + 1) - open - 1);
        // The described file has depth 0, so files down to depth 4 are read, but that last one may
        // include nothing. The limit also ends a file that includes itself.
        if (depth >= 4) {
            error = "includes nest too deep at '" + included + "'";
            return false;
        }
        // The path is relative to the including file, and its text lands exactly where the
        // directive stood.
        if (!ReadSource(file.parent_path() / included, source, error, depth + 1)) return false;
    }
    return true;
}

BlendMode ParseBlend(const Json& description) {
    // A missing key means alpha; a value that is not a string makes the JSON library throw, which
    // Read catches.
    std::string blend = description.value("blend", "alpha");
    if (blend == "alpha") return BlendMode::Alpha;
    if (blend == "additive") return BlendMode::Additive;
    if (blend == "opaque") return BlendMode::Opaque;
    throw DescriptionError{"/blend", "unknown blend '" + blend + "' (alpha, additive or opaque)"};
}

// A number is a float, four numbers a colour, a string a texture (bound to white until one is set).
void ParseProperties(const Json& description, MaterialProperties& defaults) {
    if (!description.contains("properties")) return;
    const Json& properties = description["properties"];
    if (!properties.is_object()) throw DescriptionError{"/properties", "must be an object"};
    for (const auto& [name, value] : properties.items()) {
        // Taken before the type is checked, so a texture name, which stores no default here, still
        // gets its id.
        int id = ShaderProperty::Id(name);
        if (value.is_number()) {
            MaterialProperties::Set(defaults.Floats, id, value.get<float>());
        } else if (value.is_array() && value.size() == 4 &&
                   std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
            MaterialProperties::Set(defaults.Colors, id,
                                    Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                          value[3].get<float>()});
        } else if (!value.is_string()) {
            // Reached by booleans, null, objects and arrays that are not four numbers, such as [1,
            // 0, 0].
            throw DescriptionError{"/properties/" + name, "must be a number, [r, g, b, a] or a texture name"};
        }
    }
}

// Tests the key first so that a missing or mistyped one is reported with its path, such as
// "/name".
std::string RequiredString(const Json& description, const char* key) {
    if (!description.contains(key) || !description[key].is_string())
        throw DescriptionError{std::string("/") + key, "must be a string"};
    return description[key].get<std::string>();
}

}  // namespace

int ShaderLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code code;
    std::vector<std::filesystem::path> files;
    // Given an error code, a folder that cannot be opened yields no entries instead of throwing,
    // so the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (code) Log::Error("ShaderLibrary: cannot list '{0}': {1}", folder.string(), code.message());
    // Directory order is unspecified; sorting fixes which file wins a shared name. Each goes in at
    // the front, so "b.json" hides "a.json".
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        Entry entry;
        std::string error;
        if (!Read(file, entry, error)) {
            Log::Error("ShaderLibrary: {0}", error);
            continue;
        }
        m_Shaders.insert(m_Shaders.begin(), std::move(entry));
        ++loaded;
    }
    return loaded;
}

bool ShaderLibrary::LoadFile(const std::filesystem::path& file, std::string& error) {
    Entry entry;
    // A failed build returns before the insert, so a shader already loaded under this name stays
    // in use.
    if (!Read(file, entry, error) || !Build(entry, error)) return false;
    m_Shaders.insert(m_Shaders.begin(), std::move(entry));
    return true;
}

bool ShaderLibrary::Read(const std::filesystem::path& file, Entry& entry, std::string& error) {
    entry.Where = file.filename().string();
    try {
        std::string text;
        if (!ReadText(file, text)) throw DescriptionError{"", "cannot be read"};
        Json description = Json::parse(text, nullptr, true, true);
        entry.Name = RequiredString(description, "name");
        if (!ReadSource(file.parent_path() / RequiredString(description, "vertex"), entry.Vertex, error))
            throw DescriptionError{"/vertex", error};
        if (!ReadSource(file.parent_path() / RequiredString(description, "fragment"), entry.Fragment, error))
            throw DescriptionError{"/fragment", error};
        entry.Blend = ParseBlend(description);
        ParseProperties(description, entry.Defaults);
        return true;
    } catch (const DescriptionError& e) {
        error = entry.Where + (e.Path.empty() ? "" : ": " + e.Path) + ": " + e.What;
    } catch (const Json::exception& e) {
        error = entry.Where + ": " + e.what();
    }
    return false;
}

bool ShaderLibrary::Build(Entry& entry, std::string& error) {
    std::unique_ptr<Shader> shader = Shader::Compile(entry.Name, entry.Vertex, entry.Fragment, error);
    if (!shader) {
        error = entry.Where + ": shader '" + entry.Name + "' does not build: " + error;
        // Remembered so that Find does not compile and log the same failure on every lookup.
        entry.Failed = true;
        return false;
    }
    // Blend and defaults go in before the shader is stored, because Find hands it out as const.
    shader->SetBlend(entry.Blend);
    shader->Defaults() = entry.Defaults;
    entry.Built = std::move(shader);
    return true;
}

std::shared_ptr<const Shader> ShaderLibrary::Find(std::string_view name) const {
    for (Entry& entry : m_Shaders) {
        if (entry.Name != name) continue;
        std::string error;
        if (!entry.Built && !entry.Failed && !Build(entry, error)) Log::Error("ShaderLibrary: {0}", error);
        // An entry that failed to build ends the search with null; an older one of the same name
        // is not tried.
        return entry.Built;
    }
    return nullptr;
}

std::shared_ptr<Material> ShaderLibrary::CreateMaterial(std::string_view shaderName) const {
    std::shared_ptr<const Shader> shader = Find(shaderName);
    if (!shader) {
        Log::Error("ShaderLibrary: no shader named '{0}'", shaderName);
        return nullptr;
    }
    return std::make_shared<Material>(std::move(shader));
}

}  // namespace Engine
