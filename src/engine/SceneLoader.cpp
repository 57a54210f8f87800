/*
 * Turns parsed JSON into detached object trees and hands them to the World in one step. LoadScene
 * and Instantiate each set up a Build, which collects deferred ref lookups and counts template
 * nesting, and pass it down the recursion through BuildObject, BuildTemplate and ApplyObjectKeys.
 * The lookups run once the last object is built, so a ref may name an object that comes later in
 * the file. A FieldContext travels alongside, extending the JSON path used in errors. The code
 * relies on its Fail not returning, since pointers it has just checked are used right after.
 */
#include "engine/SceneLoader.h"

#include <memory>

#include "engine/JsonText.h"

namespace Engine {

namespace {

// Build.Depth counts the templates still being built, so sixteen may be open inside one another
// and the seventeenth fails, which ends the recursion of a template that includes itself.
constexpr int MaxTemplateDepth = 16;

// Checking against a fixed list makes a misspelled key an error instead of a setting that is
// silently lost. "comment" is accepted here and then ignored.
bool IsObjectKey(std::string_view key) {
    for (std::string_view k : {"name", "tag", "layer", "active", "position", "rotation", "scale",
                               "components", "children", "template", "overrides", "comment"})
        if (k == key) return true;
    return false;
}

// An empty path and "." both mean the root itself. Null means that nothing was found, and callers
// must handle it.
SceneObject* FindUnder(SceneObject& root, std::string_view path) {
    if (path.empty() || path == ".") return &root;
    Transform* t = root.GetTransform().Find(path);
    return t ? &t->Owner() : nullptr;
}

}  // namespace

// One per LoadScene or Instantiate call, shared by the whole recursion. An exception leaves Depth
// raised, which does not matter because the Build ends with the call.
struct SceneLoader::Build {
    std::vector<DeferredResolve> Deferred;
    int Depth = 0;
};

namespace {
// Resolutions may defer more (nested structures); walk by index.
template <class B>
void RunDeferredOf(B& build) {
    // The function is copied out before it is called, because a resolution that appends to
    // Deferred may reallocate the vector while it runs.
    for (size_t i = 0; i < build.Deferred.size(); ++i)
        if (auto resolve = build.Deferred[i].Resolve) resolve();
}
}  // namespace

// Build is a private type that a free function cannot name, so the template above deduces it from
// this call.
void SceneLoader::RunDeferred(Build& build) {
    RunDeferredOf(build);
}

SceneLoader::SceneLoader(World& world, const TypeRegistry& types, TemplateSource templates)
    : m_World(world), m_Types(types), m_Templates(std::move(templates)) {}

Json SceneLoader::Parse(std::string_view text, const std::string& file) {
    try {
        return JsonText::Parse(text, true);
    } catch (const Json::exception& e) {  // a syntax error, or a number no double holds (1e400)
        // The path is empty because there is no document to point into; SceneFileError prints it
        // as "/".
        throw SceneFileError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

std::vector<SceneObject*> SceneLoader::LoadScene(const Json& scene, const std::string& file, int sceneId) {
    // Refs in a scene name a root first: "Hero/Body".
    auto roots = std::make_shared<std::vector<SceneObject*>>();
    Build build;
    FieldContext scope(
        file, "",
        [roots](std::string_view path) -> SceneObject* {
            // For "Hero/Body" slash is 4, head is "Hero" and "Body" is looked up under that root;
            // plain "Hero" has no slash and gives the root itself. Roots are tried in file order
            // and the first with the name decides, even if the rest of the path is not found under
            // it.
            size_t slash = path.find('/');
            std::string_view head = path.substr(0, slash);
            for (SceneObject* r : *roots)
                if (r->Name() == head)
                    return slash == std::string_view::npos ? r : FindUnder(*r, path.substr(slash + 1));
            return nullptr;
        },
        build.Deferred);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        scope.Fail("a scene file is an object with an \"objects\" array");
    for (auto& [key, value] : scene.items())
        if (key != "objects" && key != "comment") scope.Fail("unknown key '" + key + "'");

    std::vector<std::unique_ptr<SceneObject>> built;
    const Json& objects = scene["objects"];
    FieldContext list = scope.Child("objects");
    for (size_t i = 0; i < objects.size(); ++i) {
        built.push_back(BuildObject(objects[i], list.Child(i), build));
        // The resolver above reads this same list. Plain pointers are enough, since moving the
        // owning pointers into the World later does not move the objects.
        roots->push_back(built.back().get());
    }
    RunDeferred(build);
    return m_World.AttachRoots(std::move(built), sceneId);
}

// The given pose replaces the template's own root position and rotation, while its scale stays.
// The context made here serves only to report errors about the template itself; refs inside it use
// the resolver that BuildTemplate makes.
SceneObject& SceneLoader::Instantiate(std::string_view templateName, Transform* parent, Vec3 position,
                                      Quat rotation, int sceneId) {
    Build build;
    FieldContext at(
        std::string(templateName), "", [](std::string_view) { return nullptr; }, build.Deferred);
    std::unique_ptr<SceneObject> root = BuildTemplate(templateName, at, build);
    RunDeferred(build);
    SceneObject& live = m_World.Attach(std::move(root), parent, sceneId);
    live.GetTransform().SetPositionAndRotation(position, rotation);
    return live;
}

std::unique_ptr<SceneObject> SceneLoader::BuildTemplate(std::string_view name, const FieldContext& at,
                                                        Build& build) {
    if (build.Depth >= MaxTemplateDepth)
        at.Fail("templates nest deeper than 16 (a template includes itself?)");
    const Json* doc = nullptr;
    try {
        // The returned reference must stay valid until this template is finished, because nested
        // templates are fetched from the same source while doc is still being read.
        doc = &m_Templates(name);
    } catch (const SceneFileError&) {
        // This error already names its own file and path, so it passes unchanged. Other exceptions
        // are reported at the place that asked for the template.
        throw;
    } catch (const std::exception& e) {
        at.Fail("template '" + std::string(name) + "' cannot be read: " + e.what());
    }
    // Refs inside a template are paths from its own root ("." is the root itself).
    auto root = std::make_shared<SceneObject*>(nullptr);
    // The resolver is made before the object exists and is needed after this function has
    // returned, so it holds a shared cell that is filled in below.
    FieldContext ctx(
        std::string(name), "",
        [root](std::string_view path) { return *root ? FindUnder(**root, path) : nullptr; }, build.Deferred);
    ++build.Depth;
    std::unique_ptr<SceneObject> object = m_World.CreateDetached("Object");
    object->SetTemplateName(std::string(name));
    *root = object.get();
    if (!doc->is_object()) ctx.Fail("a template file is one object");
    // With instance false, "template" and "overrides" are refused at the top level of a template
    // file. Its children may still be instances.
    ApplyObjectKeys(*object, *doc, ctx, build, false);
    --build.Depth;
    return object;
}

// An instance is made in two passes: the whole template first, then this object's own keys on top.
// Name, position and the like replace the template's values, while components and children are
// added to those it brought.
std::unique_ptr<SceneObject> SceneLoader::BuildObject(const Json& j, const FieldContext& ctx, Build& build) {
    if (!j.is_object()) ctx.Fail("an object must be a JSON object, got " + j.dump());
    std::unique_ptr<SceneObject> object;
    bool instance = j.contains("template");
    if (instance) {
        if (!j["template"].is_string()) ctx.Child("template").Fail("expected a template name");
        object = BuildTemplate(j["template"].get<std::string>(), ctx.Child("template"), build);
    } else {
        object = m_World.CreateDetached("Object");
    }
    ApplyObjectKeys(*object, j, ctx, build, instance);
    return object;
}

void SceneLoader::ApplyObjectKeys(SceneObject& o, const Json& j, const FieldContext& ctx, Build& build,
                                  bool instance) {
    for (auto& [key, value] : j.items())
        if (!IsObjectKey(key)) ctx.Fail("unknown key '" + key + "'");
    if (!instance && j.contains("overrides")) ctx.Child("overrides").Fail("overrides need a template");
    if (j.contains("template") && !instance) ctx.Fail("a template file cannot itself be an instance");

    ApplyNames(o, j, ctx);
    ApplyTransformKeys(o, j, ctx);
    if (j.contains("components")) AddComponents(o, j["components"], ctx.Child("components"));
    if (j.contains("children")) {
        const Json& children = j["children"];
        if (!children.is_array()) ctx.Child("children").Fail("expected an array of objects");
        for (size_t i = 0; i < children.size(); ++i)
            o.AdoptChild(BuildObject(children[i], ctx.Child("children").Child(i), build));
    }
    // Overrides come last so that their paths can reach the template's objects as well as children
    // added just above.
    if (j.contains("overrides")) ApplyOverrides(o, j["overrides"], ctx.Child("overrides"));
}

void SceneLoader::ApplyNames(SceneObject& o, const Json& j, const FieldContext& ctx) {
    std::string text;
    if (j.contains("name")) {
        FieldCodec<std::string>::Read(j["name"], text, ctx.Child("name"));
        o.SetName(text);
    }
    if (j.contains("tag")) {
        FieldCodec<std::string>::Read(j["tag"], text, ctx.Child("tag"));
        o.SetTag(text);
    }
}

// A key that is absent leaves the current value alone, so the same code serves new objects,
// instances and overrides.
void SceneLoader::ApplyTransformKeys(SceneObject& o, const Json& j, const FieldContext& ctx) {
    if (j.contains("layer")) {
        std::string name;
        FieldCodec<std::string>::Read(j["layer"], name, ctx.Child("layer"));
        int layer = m_World.Layers().NameToLayer(name);
        if (layer < 0) ctx.Child("layer").Fail("unknown layer '" + name + "'");
        o.SetLayer(layer);
    }
    if (j.contains("active")) {
        bool active = true;
        FieldCodec<bool>::Read(j["active"], active, ctx.Child("active"));
        o.SetActive(active);
    }
    Transform& t = o.GetTransform();
    if (j.contains("position")) {
        Vec3 p;
        FieldCodec<Vec3>::Read(j["position"], p, ctx.Child("position"));
        t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        Quat q;
        FieldCodec<Quat>::Read(j["rotation"], q, ctx.Child("rotation"));
        t.SetLocalRotation(q);
    }
    if (j.contains("scale")) {
        const Json& s = j["scale"];
        Vec3 v = Vec3::One();
        // A single number scales all three axes, so 2 gives (2, 2, 2).
        if (s.is_number()) {
            const float uniform = Detail::ReadNumber(s, ctx.Child("scale"));
            v = Vec3{uniform, uniform, uniform};
        } else {
            FieldCodec<Vec3>::Read(s, v, ctx.Child("scale"));
        }
        // Two values describe a flat scale: [2, 3] ends as (2, 3, 1), leaving depth unscaled.
        if (!s.is_number() && s.size() == 2) v.z = 1;
        t.SetLocalScale(v);
    }
}

void SceneLoader::AddComponents(SceneObject& o, const Json& list, const FieldContext& ctx) {
    if (!list.is_array()) ctx.Fail("expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        FieldContext at = ctx.Child(i);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            at.Fail("a component is an object with a \"type\" name");
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = m_Types.Find(typeName);
        if (!type) at.Child("type").Fail("unknown component type '" + typeName + "'");
        if (!type->Create)
            at.Child("type").Fail("component type '" + typeName + "' cannot be created from a file");
        // The component joins its object before its fields are read. The object is still detached,
        // so AddComponent does not call OnCreate here and the hook cannot see half-read fields.
        Component& component = o.AddComponent(type->Create());
        ReadFields(component, *type, c, at, true);
    }
}

// Fields missing from the JSON keep their values, which lets one function fill a new component and
// patch an existing one. In a components list "type" has already been used and is skipped; in an
// override it is looked up like any other field.
void SceneLoader::ReadFields(Component& c, const ComponentType& type, const Json& j, const FieldContext& ctx,
                             bool allowHeader) {
    if (!j.is_object()) ctx.Fail("expected an object of fields");
    for (auto& [key, value] : j.items()) {
        if (allowHeader && key == "type") continue;
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(value, enabled, ctx.Child(key));
            c.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (!field) ctx.Child(key).Fail("component '" + type.Name + "' has no field '" + key + "'");
        field->Read(c, value, ctx.Child(key));
    }
}

void SceneLoader::ApplyOverrides(SceneObject& root, const Json& overrides, const FieldContext& ctx) {
    if (!overrides.is_object()) ctx.Fail("expected an object from paths to changes");
    for (auto& [path, change] : overrides.items()) {
        FieldContext at = ctx.Child(path.empty() ? "." : path);
        SceneObject* target = FindUnder(root, path);
        if (!target) at.Fail("the template has no object at '" + path + "'");
        if (!change.is_object()) at.Fail("expected an object of changes");
        for (auto& [key, value] : change.items()) {
            // These keys belong to the object, not to a component, and are applied after this
            // loop.
            if (key == "active" || key == "position" || key == "rotation" || key == "scale" ||
                key == "layer" || key == "tag" || key == "name")
                continue;
            const ComponentType* type = m_Types.Find(key);
            if (!type) at.Child(key).Fail("unknown component type '" + key + "'");
            Component* component = nullptr;
            // The first match in component order is taken, so an override cannot reach a second
            // component of the same type.
            for (auto& owned : target->Components())
                if (type->Is(*owned)) {
                    component = owned.get();
                    break;
                }
            if (!component) at.Child(key).Fail("object '" + path + "' has no component '" + key + "'");
            ReadFields(*component, *type, value, at.Child(key), false);
        }
        // A new name takes effect at once, so paths handled later in the loop, and refs resolved
        // afterwards, are matched against it.
        ApplyNames(*target, change, at);
        ApplyTransformKeys(*target, change, at);
    }
}

}  // namespace Engine
