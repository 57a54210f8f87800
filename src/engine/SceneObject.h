// A node of the scene graph: name, tag, layer, active flag, a Transform and its components.
// Owned by its parent object, or by its World when it is a root; created and destroyed through the World.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {

class World;

class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    // The template file this object was made from ("ElementTemplates/Bolt"); empty for any other object.
    // Lets code make more copies of an authored instance (without its overrides).
    const std::string& TemplateName() const { return m_TemplateName; }
    void SetTemplateName(std::string name) { m_TemplateName = std::move(name); }
    // Physics layer number, 0..31; names come from the World's LayerRegistry.
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Switching an object off disables every component below it and ends their sequences.
    void SetActive(bool active);

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    SceneObject* Parent() const { return m_Transform.Parent() ? &m_Transform.Parent()->Owner() : nullptr; }
    World& GetWorld() const { return m_World; }
    // The scene file this object was loaded with (0 for objects made at run time).
    int SceneId() const { return m_SceneId; }
    // True once the object is in its World's live hierarchy (its components receive their hooks).
    bool IsLive() const { return m_Live; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The nearest T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveSelf) return;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : m_Transform.Children())
            child->Owner().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveSelf) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_Transform.Children())
            if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Puts a detached object under this one while building a hierarchy that is not live yet.
    void AdoptChild(std::unique_ptr<SceneObject> child);

    // Asks the World to destroy this object and its subtree at the end of the frame.
    void Destroy();

private:
    friend class World;
    friend class Transform;
    friend class Component;

    void Reparent(SceneObject* parent, bool worldPositionStays);
    void RefreshActive(bool parentActive);
    void SetListening(Component& c, bool listening);

    World& m_World;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    std::string m_TemplateName;
    int m_Layer = 0;
    int m_SceneId = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Live = false;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
};

template <class T>
T* Component::GetComponent() const {
    return m_Owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInParent() const {
    return m_Owner->GetComponentInParent<T>();
}

}  // namespace Engine
