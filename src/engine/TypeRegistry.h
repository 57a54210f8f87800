// The component types that scene and template files may name, each with its authored fields. Each layer
// registers its types once at start-up (a Register...Components(TypeRegistry&) function); the registry
// is owned by whoever loads scenes and must outlive every load.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldCodec.h"

namespace Engine {

struct FieldInfo {
    std::string Name;
    std::function<void(Component&, const Json&, const FieldContext&)> Read;
};

struct ComponentType {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    std::function<bool(const Component&)> Is;  // whether a component is of this type (or derived)
    std::vector<FieldInfo> Fields;

    const FieldInfo* FindField(std::string_view name) const {
        for (auto& f : Fields)
            if (f.Name == name) return &f;
        return nullptr;
    }
};

class TypeRegistry;

template <class T>
class ComponentTypeBuilder {
public:
    ComponentTypeBuilder(TypeRegistry& registry, ComponentType& type) : m_Registry(registry), m_Type(type) {}

    // An authored field, read with FieldCodec<M>.
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& Field(std::string name, M Owner::*member) {
        m_Type.Fields.push_back(
            {std::move(name), [member](Component& c, const Json& j, const FieldContext& ctx) {
                 FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
             }});
        return *this;
    }
    // An authored field read by `read(json, member, context)`, for values whose reading needs more than
    // their JSON (a registry of their own kinds, say). It fails and defers references as a codec does.
    template <class M, class Owner, class Reader>
    requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& Field(std::string name, M Owner::*member,
                                                                     Reader read) {
        m_Type.Fields.push_back({std::move(name), [member, read = std::move(read)](
                                                      Component& c, const Json& j, const FieldContext& ctx) {
                                     read(j, static_cast<T&>(c).*member, ctx);
                                 }});
        return *this;
    }
    // Takes over the fields of a registered base type.
    ComponentTypeBuilder& Inherit(std::string_view baseName);

private:
    TypeRegistry& m_Registry;
    ComponentType& m_Type;
};

class TypeRegistry {
public:
    // Registers T under `name`. Register each type once per registry: fields add up.
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        auto& slot = m_Types[name];
        if (!slot) {
            slot = std::make_unique<ComponentType>();
            slot->Name = name;
            slot->Is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                slot->Create = [] { return std::make_unique<T>(); };
        }
        return ComponentTypeBuilder<T>(*this, *slot);
    }
    const ComponentType* Find(std::string_view name) const {
        auto it = m_Types.find(name);
        return it == m_Types.end() ? nullptr : it->second.get();
    }

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> m_Types;
};

template <class T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherit(std::string_view baseName) {
    if (const ComponentType* base = m_Registry.Find(baseName))
        m_Type.Fields.insert(m_Type.Fields.begin(), base->Fields.begin(), base->Fields.end());
    return *this;
}

}  // namespace Engine
