// A piece of behaviour or data on a SceneObject. The World calls its hooks in a fixed order:
// OnCreate (all of a scene, references resolved) -> OnEnable -> OnStart (before the first update) ->
// OnFixedUpdate / OnUpdate / OnLateUpdate each frame -> OnDisable when it leaves the active hierarchy ->
// OnDestroy last. Owned by its SceneObject; created with SceneObject::AddComponent.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Sequence.h"

namespace Engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;
struct Time;

class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& Owner() const { return *m_Owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const Time& GetTime() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created.
    bool IsActiveAndEnabled() const { return m_Listening; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a sequence on this component: it runs at once up to its first wait. It ends when it returns,
    // when stopped, when this component's object leaves the active hierarchy, or when this is destroyed.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Calls `call` after `delay` seconds of game time (then every `interval` seconds if interval > 0),
    // keyed by `key` on this component. Ends when cancelled or when this component is destroyed.
    void Invoke(std::string_view key, double delay, std::function<void()> call);
    void InvokeRepeating(std::string_view key, double delay, double interval, std::function<void()> call);
    void CancelInvoke(std::string_view key);
    void CancelAllInvokes();
    bool IsInvoking(std::string_view key) const;

    // Physics contacts, delivered after the physics step to the components of the collider's object and
    // of the object that owns its body.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // The type name this component was registered under (for scene files and messages).
    virtual std::string_view TypeName() const { return "Component"; }

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_Listening = false;  // inside OnEnable..OnDisable
    int m_UpdateIndex = -1;    // slot in the World's update list
};

}  // namespace Engine
