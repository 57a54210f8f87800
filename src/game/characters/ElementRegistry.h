// The live elements of one kind, in the order they were switched on: an element adds itself when its
// object is switched on and removes itself when it is switched off (so also before it is destroyed).
// Held as a static member of the element class; entries read as none once their element is freed.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Ref.h"

namespace GameMain {

template <class T>
class ElementRegistry {
public:
    const std::vector<Engine::Ref<T>>& All() const { return m_All; }
    void Add(T& element) { m_All.emplace_back(&element); }
    void Remove(const T& element) {
        std::erase_if(m_All, [&](const Engine::Ref<T>& entry) { return !entry || entry.Get() == &element; });
    }

private:
    std::vector<Engine::Ref<T>> m_All;
};

}  // namespace GameMain
