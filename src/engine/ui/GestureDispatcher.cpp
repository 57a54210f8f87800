/*
 * Turns each gesture into one call on one component. The target is resolved to a scene object, the
 * event data is built once, and the gesture's type picks the interface to search for, upwards from
 * that object. Each gesture is looked up afresh, so a press can go to a button while the drag that
 * follows goes to a list above it.
 */
#include "engine/ui/GestureDispatcher.h"

#include "engine/SceneObject.h"
#include "engine/ui/DragHandlers.h"

namespace Engine {

namespace {

// The first component of interface H on `object` or above it that is switched on.
template <class H>
H* FindHandler(SceneObject* object) {
    // A handler that is switched off is passed over, not treated as a stop, so an ancestor's
    // handler can still receive the gesture.
    for (SceneObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* handler = dynamic_cast<H*>(c.get()); handler && c->IsActiveAndEnabled()) return handler;
    return nullptr;
}

// A gesture that finds no handler is dropped silently.
template <class H, class Call>
void Deliver(SceneObject* object, Call&& call) {
    if (H* handler = FindHandler<H>(object)) call(*handler);
}

SceneObject* ObjectOf(Object* target) {
    if (auto* object = dynamic_cast<SceneObject*>(target)) return object;
    // A component stands for the object that owns it. A null target fails both casts and gives
    // null.
    if (auto* component = dynamic_cast<Component*>(target)) return &component->Owner();
    return nullptr;
}

}  // namespace

void GestureDispatcher::OnGesture(const GestureEvent& gesture) {
    SceneObject* object = ObjectOf(gesture.Target.Get());
    // The target may be gone or on its way out by the time the gesture arrives; nothing is
    // delivered then.
    if (!object || object->IsDestroying()) return;
    PointerEventData data{gesture.Position, gesture.Delta,
                          m_ScreenToWorld ? m_ScreenToWorld(gesture.Position) : Vec3{}};
    switch (gesture.Type) {
        case GestureType::Down:
            Deliver<IPointerDownHandler>(object, [&](auto& h) { h.OnPointerDown(data); });
            break;
        case GestureType::Up:
            Deliver<IPointerUpHandler>(object, [&](auto& h) { h.OnPointerUp(data); });
            break;
        case GestureType::Tap:
            Deliver<IPointerClickHandler>(object, [&](auto& h) { h.OnPointerClick(data); });
            break;
        case GestureType::DragBegin:
            Deliver<IBeginDragHandler>(object, [&](auto& h) { h.OnBeginDrag(data); });
            break;
        case GestureType::Drag:
            Deliver<IDragHandler>(object, [&](auto& h) { h.OnDrag(data); });
            break;
        case GestureType::DragEnd:
            Deliver<IEndDragHandler>(object, [&](auto& h) { h.OnEndDrag(data); });
            break;
        case GestureType::Enter:
            Deliver<IPointerEnterHandler>(object, [&](auto& h) { h.OnPointerEnter(data); });
            break;
        case GestureType::Exit:
            Deliver<IPointerExitHandler>(object, [&](auto& h) { h.OnPointerExit(data); });
            break;
        case GestureType::Scroll:
            Deliver<IScrollHandler>(object, [&](auto& h) { h.OnScroll(data); });
            break;
    }
}

}  // namespace Engine
