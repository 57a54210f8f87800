// The ordered list of ray casters that find the element under a screen point: forms first, then the
// level camera's physics query. Owned by Input; each caster's owner removes it before it goes away.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace Engine {

using PointerHitTest = std::function<Ref<Object>(Vec2 screenPoint)>;

class PointerRaycasters {
public:
    // Higher priority is asked first; equal priorities in the order added. Returns a handle for Remove.
    int Add(int priority, PointerHitTest hitTest);
    void Remove(int handle);
    // The first caster's hit, or none.
    Ref<Object> HitTest(Vec2 screenPoint) const;
    bool Empty() const { return m_Casters.empty(); }

private:
    struct Caster {
        int Handle;
        int Priority;
        PointerHitTest HitTest;
    };
    std::vector<Caster> m_Casters;
    int m_NextHandle = 1;
};

}  // namespace Engine
