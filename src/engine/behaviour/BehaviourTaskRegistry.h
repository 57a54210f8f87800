// The task types a tree in a scene file may name, each with its authored fields, and the builder that
// turns a tree's JSON into tasks. Knows the runtime's composites, decorators and "Wait" from the start; the
// game registers its leaf tasks once at start-up. Owned by whoever loads scenes; must outlive every load.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/FieldCodec.h"
#include "engine/behaviour/BehaviourTask.h"

namespace Engine {

struct TaskFieldInfo {
    std::string Name;
    std::function<void(BehaviourTask&, const Json&, const FieldContext&)> Read;
};

struct TaskType {
    std::string Name;
    std::function<std::unique_ptr<BehaviourTask>()> Create;
    std::vector<TaskFieldInfo> Fields;

    const TaskFieldInfo* FindField(std::string_view name) const {
        for (auto& f : Fields)
            if (f.Name == name) return &f;
        return nullptr;
    }
};

template <class T>
class TaskTypeBuilder {
public:
    explicit TaskTypeBuilder(TaskType& type) : m_Type(type) {}

    // An authored field, read with FieldCodec<M>; references resolve like a component's.
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, T> TaskTypeBuilder& Field(std::string name, M Owner::*member) {
        m_Type.Fields.push_back(
            {std::move(name), [member](BehaviourTask& task, const Json& j, const FieldContext& ctx) {
                 FieldCodec<M>::Read(j, static_cast<T&>(task).*member, ctx);
             }});
        return *this;
    }

private:
    TaskType& m_Type;
};

class BehaviourTaskRegistry {
public:
    // Tasks nest at most this deep in one tree.
    static constexpr int MaxDepth = 64;

    BehaviourTaskRegistry();

    // Registers T under `name`. Register each type once per registry: fields add up.
    template <class T>
    requires std::is_base_of_v<BehaviourTask, T> && std::is_default_constructible_v<T> TaskTypeBuilder<T>
    Register(std::string name) {
        auto& slot = m_Types[name];
        if (!slot) {
            slot = std::make_unique<TaskType>();
            slot->Name = name;
            slot->Create = [] { return std::make_unique<T>(); };
        }
        return TaskTypeBuilder<T>(*slot);
    }
    const TaskType* Find(std::string_view name) const {
        auto it = m_Types.find(name);
        return it == m_Types.end() ? nullptr : it->second.get();
    }

    // Builds the tree written at `ctx`: {"task": "Sequence", "children": [...]}, {"task": "Inverter",
    // "child": {...}}, or a leaf {"task": "Wait", "m_Seconds": 2}. A bad tree fails through ctx.
    // References in the tasks resolve once the whole file is built, and not at all if the tree has been
    // replaced by then (an instance overriding its template's tree).
    std::unique_ptr<BehaviourTask> Load(const Json& j, const FieldContext& ctx) const;

private:
    std::unique_ptr<BehaviourTask> Build(const Json& j, const FieldContext& ctx, int depth) const;
    void AddChildren(BehaviourTask& task, const TaskType& type, const Json& j, const FieldContext& ctx,
                     int depth) const;

    std::map<std::string, std::unique_ptr<TaskType>, std::less<>> m_Types;
};

}  // namespace Engine
