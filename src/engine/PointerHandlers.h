// What a pointer gesture tells the element under the finger. Components take part by implementing one of
// these interfaces; the UI ray caster and the level camera's pointer ray caster call them.
#pragma once

#include "engine/Math.h"

namespace Engine {

struct PointerEventData {
    Vec2 Position;       // the pointer in screen pixels, origin bottom-left
    Vec2 Delta;          // movement since the previous drag event, in screen pixels (wheel notches)
    Vec3 WorldPosition;  // the pointer in world units (on z = 0) where a world camera is involved
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace Engine
