/*
 * Builds a tree of behaviour tasks from JSON, using the registered task types. Load starts the
 * recursion: Build creates one task and reads its fields, then AddChildren calls Build for each
 * child one level deeper. Errors go to the context's Fail, which must not return, since the code
 * after it uses what was just checked.
 */
#include "engine/behaviour/BehaviourTaskRegistry.h"

#include "engine/behaviour/BuiltinTasks.h"
#include "engine/behaviour/ParentTask.h"

namespace Engine {

namespace {

// These keys are not looked up as task fields, so a field registered under one of them would never
// be read. "comment" is ignored altogether.
bool IsHeaderKey(std::string_view key) {
    return key == "task" || key == "comment" || key == "child" || key == "children";
}

// The one key of "child" and "children" that a task of this shape takes, or none for a leaf.
std::string_view ChildKey(const ParentTask* parent) {
    if (!parent) return {};
    return parent->IsDecorator() ? "child" : "children";
}

}  // namespace

BehaviourTaskRegistry::BehaviourTaskRegistry() {
    RegisterCompositeTasks(*this);
    RegisterDecoratorTasks(*this);
    RegisterWaitTask(*this);
}

std::unique_ptr<BehaviourTask> BehaviourTaskRegistry::Load(const Json& j, const FieldContext& ctx) const {
    // The tasks' references wait for the whole file like any other, but they write into this tree only
    // while it lives: an override that replaces the tree frees the tasks they would write into.
    auto pending = std::make_shared<std::vector<DeferredResolve>>();
    // Same file, path and resolver as the caller's context, but references found in the tree
    // collect in `pending` instead of the caller's list.
    FieldContext local(
        ctx.File(), ctx.Path(), [ctx](std::string_view path) { return ctx.Resolve(path); }, *pending);
    std::unique_ptr<BehaviourTask> root = Build(j, local, 0);
    // Runs after Load has returned, so it shares ownership of `pending` but holds the root only
    // weakly.
    ctx.Defer([pending, alive = std::weak_ptr<char>(root->AliveToken())] {
        if (alive.expired()) return;
        // The index and the fresh size check allow entries to be added while resolving, and the
        // copied function stays valid if the vector then moves its storage.
        for (size_t i = 0; i < pending->size(); ++i)
            if (auto resolve = (*pending)[i].Resolve) resolve();
    });
    return root;
}

std::unique_ptr<BehaviourTask> BehaviourTaskRegistry::Build(const Json& j, const FieldContext& ctx,
                                                            int depth) const {
    // The root has depth 0, so depths 0 to 63 pass and a 64th level is the last. Checking before
    // descending also bounds the recursion.
    if (depth >= MaxDepth) ctx.Fail("tasks nest deeper than " + std::to_string(MaxDepth));
    if (!j.is_object() || !j.contains("task") || !j["task"].is_string())
        ctx.Fail("a task is an object with a \"task\" name, got " + j.dump());
    const std::string name = j["task"].get<std::string>();
    const TaskType* type = Find(name);
    if (!type) ctx.Child("task").Fail("unknown task type '" + name + "'");

    std::unique_ptr<BehaviourTask> task = type->Create();
    for (auto& [key, value] : j.items()) {
        if (IsHeaderKey(key)) continue;
        const TaskFieldInfo* field = type->FindField(key);
        // An unknown key is an error, so a misspelt field cannot silently keep its default.
        if (!field) ctx.Child(key).Fail("task '" + name + "' has no field '" + key + "'");
        field->Read(*task, value, ctx.Child(key));
    }
    AddChildren(*task, *type, j, ctx, depth);
    return task;
}

void BehaviourTaskRegistry::AddChildren(BehaviourTask& task, const TaskType& type, const Json& j,
                                        const FieldContext& ctx, int depth) const {
    auto* parent = dynamic_cast<ParentTask*>(&task);
    const std::string_view own = ChildKey(parent);
    // Build skips both child keys, so a wrong one must be caught here or its tasks would be
    // dropped unnoticed. An "Inverter" with "children" fails, being told it takes "child".
    for (std::string_view key : {"child", "children"}) {
        if (key == own || !j.contains(key)) continue;
        if (own.empty()) ctx.Child(key).Fail("task '" + type.Name + "' takes no child tasks");
        ctx.Child(key).Fail("task '" + type.Name + "' takes \"" + std::string(own) + "\", not \"" +
                            std::string(key) + "\"");
    }
    if (!parent) return;

    if (parent->IsDecorator()) {
        if (!j.contains("child")) ctx.Fail("task '" + type.Name + "' needs a \"child\" task");
        parent->AddChild(Build(j["child"], ctx.Child("child"), depth + 1));
        return;
    }
    const FieldContext at = ctx.Child("children");
    if (!j.contains("children")) ctx.Fail("task '" + type.Name + "' needs a \"children\" array of tasks");
    const Json& children = j["children"];
    // An empty array is refused, so a composite built here has at least one child. Children are
    // added in file order, each with its index in the error path.
    if (!children.is_array() || children.empty())
        at.Fail("expected a non-empty array of tasks, got " + children.dump());
    for (size_t i = 0; i < children.size(); ++i) parent->AddChild(Build(children[i], at.Child(i), depth + 1));
}

}  // namespace Engine
