/*
 * Turns a screen point into the object under it and passes gestures on to handler components.
 * HitTest converts the point and asks the physics world for one collider on the masked layers;
 * OnGesture takes the target named in the gesture, without a new query, and Send climbs from it to
 * the nearest object with an enabled handler. Both need the component active and enabled, but only
 * HitTest depends on the screen converter being set.
 */
#include "engine/physics/PhysicsPointerRaycaster.h"

#include <array>

#include "engine/Log.h"
#include "engine/PointerHandlers.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// Calls every enabled handler of interface H on the first object, from `target` up, that has one.
template <class H>
void Send(SceneObject& target, const PointerEventData& data, void (H::*method)(const PointerEventData&)) {
    for (SceneObject* o = &target; o; o = o->Parent()) {
        bool handled = false;
        const auto& components = o->Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* handler = dynamic_cast<H*>(components[i].get());
            // A disabled handler does not count as handling, so the gesture can still climb to a
            // parent.
            if (!handler || !components[i]->IsActiveAndEnabled()) continue;
            (handler->*method)(data);
            handled = true;
        }
        // The check stands after the component loop, so all enabled handlers on this object are
        // called before the climb stops.
        if (handled) return;
    }
}

}  // namespace

void PhysicsPointerRaycaster::OnCreate() {
    // With no names the mask stays as it was: all layers, or what SetEventMask gave.
    if (m_EventLayers.empty()) return;
    // Starting from zero means that a list holding only unknown names finds nothing, rather than
    // everything.
    m_EventMask = 0;
    for (const std::string& name : m_EventLayers) {
        int layer = GetWorld().Layers().NameToLayer(name);
        if (layer < 0)
            Log::Warning("PhysicsPointerRaycaster on '{0}' names unknown layer '{1}'.", Owner().Name(), name);
        else
            m_EventMask |= 1u << layer;
    }
}

Ref<Object> PhysicsPointerRaycaster::HitTest(Vec2 screenPoint) const {
    PhysicsWorld* physics = PhysicsWorld::Find(GetWorld());
    // Calling an empty std::function throws, so a missing converter counts as no hit.
    if (!IsActiveAndEnabled() || !physics || !m_ScreenToWorld) return {};
    // Room for a single result is enough, as only the nearest shape is wanted.
    std::array<Collider*, 1> nearest{};
    if (physics->OverlapPoint(m_ScreenToWorld(screenPoint), nearest, m_EventMask) == 0) return {};
    return Ref<Object>(&nearest[0]->Owner());
}

void PhysicsPointerRaycaster::OnGesture(const GestureEvent& gesture) {
    auto* target = dynamic_cast<SceneObject*>(gesture.Target.Get());
    // The target may have gone or begun its destruction since it was found; dynamic_cast of a null
    // pointer gives null, so one test covers an empty reference and another type of object.
    if (!IsActiveAndEnabled() || !target || target->IsDestroying()) return;
    PointerEventData data;
    data.Position = gesture.Position;
    data.Delta = gesture.Delta;
    // Without a converter the gesture is still delivered, with WorldPosition left at its default.
    if (m_ScreenToWorld) data.WorldPosition = Vec3(m_ScreenToWorld(gesture.Position), 0);
    switch (gesture.Type) {
        case GestureType::Tap:
            Send(*target, data, &IPointerClickHandler::OnPointerClick);
            break;
        case GestureType::Drag:
            Send(*target, data, &IDragHandler::OnDrag);
            break;
        case GestureType::Enter:
            Send(*target, data, &IPointerEnterHandler::OnPointerEnter);
            break;
        case GestureType::Exit:
            Send(*target, data, &IPointerExitHandler::OnPointerExit);
            break;
        case GestureType::Down:
            Send(*target, data, &IPointerDownHandler::OnPointerDown);
            break;
        case GestureType::Up:
            Send(*target, data, &IPointerUpHandler::OnPointerUp);
            break;
        case GestureType::DragBegin:
        case GestureType::DragEnd:
        case GestureType::Scroll:  // nothing in a level turns with the wheel
            break;
    }
}

}  // namespace Engine
