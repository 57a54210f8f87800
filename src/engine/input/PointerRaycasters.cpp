/*
 * Keeps the hit tests sorted by falling priority, so the first hit found is the answer.
 */
#include "engine/input/PointerRaycasters.h"

#include <algorithm>

namespace Engine {

int PointerRaycasters::Add(int priority, PointerHitTest hitTest) {
    // Inserts before the first lower priority, so equals keep the order they were added in: a new
    // 5 among 10, 5, 1 lands before the 1.
    auto at = std::find_if(m_Casters.begin(), m_Casters.end(),
                           [priority](const Caster& c) { return c.Priority < priority; });
    int handle = m_NextHandle++;
    m_Casters.insert(at, Caster{handle, priority, std::move(hitTest)});
    return handle;
}

void PointerRaycasters::Remove(int handle) {
    std::erase_if(m_Casters, [handle](const Caster& c) { return c.Handle == handle; });
}

Ref<Object> PointerRaycasters::HitTest(Vec2 screenPoint) const {
    for (const Caster& caster : m_Casters)
        if (Ref<Object> hit = caster.HitTest(screenPoint)) return hit;
    return {};
}

}  // namespace Engine
