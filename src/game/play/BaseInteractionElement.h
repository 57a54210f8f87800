// An element that takes part in table-driven interactions: its contact volume (m_Trigger) produces element
// events, its body (m_Rigidbody) carries its physics layer. Both are authored; code only switches them.
// Owned by its SceneObject; abstract, each concrete kind gives its ElementId.
#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/play/BaseElement.h"
#include "game/play/ElementId.h"

namespace GameMain {

class BaseInteractionElement : public BaseElement {
public:
    // The layer an element goes to when it stops interacting: solid still, met by no trigger.
    static constexpr std::string_view OnlyPhysicsLayer = "OnlyPhysics";

    virtual GameMain::ElementId ElementId() const = 0;
    // Whether the contact volume is enabled; false once it was switched off after a contact was reported.
    virtual bool CanTrigger() const;
    // Puts the body's object on "OnlyPhysics", then switches the contact volume off: the element still
    // collides, but reports and meets no more contacts.
    virtual void DisableInteraction();
    virtual void DisableTrigger();
    virtual void EnableTrigger();

    Engine::RigidBody* Rigidbody() const { return m_Rigidbody.Get(); }
    // The centre and the maximum corner of the contact volume's world box (the object's position without
    // one).
    Engine::Vec3 GetTriggerCenter() const;
    Engine::Vec3 GetTriggerUp() const;

    // Authored in the level scene.
    Engine::Ref<Engine::Collider> m_Trigger;
    Engine::Ref<Engine::RigidBody> m_Rigidbody;

protected:
    BaseInteractionElement() = default;
};

}  // namespace GameMain
