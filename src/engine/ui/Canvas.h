// A drawing layer of the UI: a root canvas covers the screen; a nested canvas that overrides sorting draws
// at its own sorting order, one that does not draws with the canvas above it. A component of UI objects.
#pragma once

#include "engine/Component.h"

namespace Engine {

class TypeRegistry;

class Canvas final : public Component {
public:
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { m_OverrideSorting = overrideSorting; }
    // The authored order; see DrawnSortingOrder for the one in effect.
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // No canvas above this one.
    bool IsRoot() const;
    // Its own order when it is a root or overrides sorting, else that of the nearest canvas above.
    int DrawnSortingOrder() const;

    std::string_view TypeName() const override { return "Canvas"; }

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    bool m_OverrideSorting = false;
    int m_SortingOrder = 0;
};

}  // namespace Engine
