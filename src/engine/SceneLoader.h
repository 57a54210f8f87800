// Builds scene and template files (JSON, comments allowed) into live objects, all or nothing: the whole
// hierarchy is built detached, references are resolved, and only then does it join the World. A bad file
// raises one SceneFileError naming the file, the JSON path and what is wrong, and leaves nothing behind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FieldCodec.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace Engine {

class SceneLoader {
public:
    // Gives the parsed template of a name such as "ElementTemplates/Bolt"; throws when there is none.
    using TemplateSource = std::function<const Json&(std::string_view name)>;

    SceneLoader(World& world, const TypeRegistry& types, TemplateSource templates);

    // Parses file text; a syntax error becomes a SceneFileError naming the file.
    static Json Parse(std::string_view text, const std::string& file);

    // A scene file is {"objects": [object, ...]}; its roots go live together, tagged with sceneId.
    std::vector<SceneObject*> LoadScene(const Json& scene, const std::string& file, int sceneId);
    // A template file is one object; its instance goes live under `parent` (none = a root) at a world pose.
    SceneObject& Instantiate(std::string_view templateName, Transform* parent, Vec3 position, Quat rotation,
                             int sceneId = 0);

private:
    struct Build;
    static void RunDeferred(Build& build);
    std::unique_ptr<SceneObject> BuildObject(const Json& j, const FieldContext& ctx, Build& build);
    std::unique_ptr<SceneObject> BuildTemplate(std::string_view name, const FieldContext& at, Build& build);
    void ApplyObjectKeys(SceneObject& o, const Json& j, const FieldContext& ctx, Build& build, bool instance);
    void ApplyNames(SceneObject& o, const Json& j, const FieldContext& ctx);
    void ApplyTransformKeys(SceneObject& o, const Json& j, const FieldContext& ctx);
    void AddComponents(SceneObject& o, const Json& list, const FieldContext& ctx);
    void ReadFields(Component& c, const ComponentType& type, const Json& j, const FieldContext& ctx,
                    bool allowHeader);
    void ApplyOverrides(SceneObject& root, const Json& overrides, const FieldContext& ctx);

    World& m_World;
    const TypeRegistry& m_Types;
    TemplateSource m_Templates;
};

}  // namespace Engine
