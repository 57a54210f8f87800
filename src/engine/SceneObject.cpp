/*
 * Keeps a scene node's place in the tree, its active state and its components consistent. A child
 * is held twice, owned by m_Children and listed by plain pointer in the parent's Transform, so
 * Reparent and AdoptChild must change both. The effective active state combines the object's own
 * flag with its parent's, is cached in m_ActiveInHierarchy and is pushed down by RefreshActive.
 * Until the object is live, layer, active and component changes only set fields; afterwards they
 * also reach subsystems, listeners and sequences.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/World.h"

namespace Engine {

SceneObject::SceneObject(World& world, std::string name)
    : m_World(world), m_Name(std::move(name)), m_Transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer == m_Layer || layer < 0 || layer >= LayerRegistry::Count) return;
    m_Layer = layer;
    if (m_Live)
        for (Subsystem* s : m_World.m_Subsystems) s->OnLayerChanged(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_Owner = this;
    m_Components.push_back(std::move(component));
    if (m_Live) {
        // Set before OnCreate so that RefreshActive does not skip this component if the hook
        // switches the object on or off. The m_Listening test below covers the case where that
        // already started it listening.
        c.m_Created = true;
        c.OnCreate();
        if (m_ActiveInHierarchy && c.m_Enabled && !c.m_Listening) SetListening(c, true);
    }
    return c;
}

void SceneObject::SetActive(bool active) {
    if (active == m_ActiveSelf) return;
    m_ActiveSelf = active;
    SceneObject* parent = Parent();
    bool parentActive = parent ? parent->m_ActiveInHierarchy : true;
    if (m_Live)
        RefreshActive(parentActive);
    else
        m_ActiveInHierarchy = parentActive && m_ActiveSelf;
}

void SceneObject::RefreshActive(bool parentActive) {
    bool active = parentActive && m_ActiveSelf;
    // Returning here also skips the subtree, since children depend only on this combined state:
    // switching on an object under an inactive parent changes nothing yet.
    if (active == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = active;
    // Hooks may add components or children; walk by index and re-check the bounds.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component& c = *m_Components[i];
        if (!c.m_Created) continue;
        SetListening(c, active && c.m_Enabled);
        // Ends sequences only; delayed calls are kept in a separate list that StopAll does not
        // touch.
        if (!active) m_World.m_Scheduler.StopAll(c);
    }
    // Passes the field, not the local, because a hook above may have changed it.
    for (size_t i = 0; i < m_Transform.m_Children.size(); ++i)
        m_Transform.m_Children[i]->Owner().RefreshActive(m_ActiveInHierarchy);
}

void SceneObject::SetListening(Component& c, bool listening) {
    if (listening == c.m_Listening || IsDestroying()) return;
    if (listening)
        m_World.Listen(c);
    else
        m_World.Unlisten(c);
}

void SceneObject::Reparent(SceneObject* parent, bool worldPositionStays) {
    for (SceneObject* p = parent; p; p = p->Parent())
        if (p == this) return;  // would make a cycle
    Vec3 position = m_Transform.Position();
    Quat rotation = m_Transform.Rotation();
    Vec3 scale = m_Transform.LossyScale();

    // Keeps the object alive between leaving its old owner and joining the next.
    std::unique_ptr<SceneObject> self;
    if (SceneObject* old = Parent()) {
        auto it = std::find_if(old->m_Children.begin(), old->m_Children.end(),
                               [&](auto& child) { return child.get() == this; });
        self = std::move(*it);
        old->m_Children.erase(it);
        m_Transform.DetachFromParent();
    } else {
        self = m_World.ReleaseRoot(*this);
    }

    if (parent) {
        m_Transform.m_Parent = &parent->m_Transform;
        parent->m_Transform.m_Children.push_back(&m_Transform);
        parent->m_Children.push_back(std::move(self));
    } else {
        m_World.AdoptRoot(std::move(self));
    }
    // Cleared so that MarkDirty starts from the same state whatever the flag was before the move.
    m_Transform.m_WorldDirty = false;
    m_Transform.MarkDirty();
    if (worldPositionStays) {
        m_Transform.SetPosition(position);
        m_Transform.SetRotation(rotation);
        Vec3 parentScale = parent ? parent->m_Transform.LossyScale() : Vec3::One();
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. A parent axis at or near
        // zero cannot be divided by, so the world value is used as it is.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        m_Transform.SetLocalScale(
            {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    }
    if (m_Live) RefreshActive(parent ? parent->m_ActiveInHierarchy : true);
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    if (m_Live) {
        m_World.Attach(std::move(child), &m_Transform, m_SceneId);
        return;
    }
    child->m_Transform.m_Parent = &m_Transform;
    m_Transform.m_Children.push_back(&child->m_Transform);
    child->m_Transform.m_WorldDirty = false;
    child->m_Transform.MarkDirty();
    child->m_ActiveInHierarchy = m_ActiveInHierarchy && child->m_ActiveSelf;
    m_Children.push_back(std::move(child));
}

void SceneObject::Destroy() {
    m_World.Destroy(*this);
}

}  // namespace Engine
