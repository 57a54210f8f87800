/*
 * Keeps named click handlers in a short list searched by exact name, and routes a click up the
 * object tree to the nearest match. Both kinds of handler are stored in the form that takes an
 * int, so one call path serves them. Dispatch asks each active owner through Call, whose result
 * decides whether the walk goes on.
 */
#include "engine/ui/ButtonHandlers.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace Engine {

void ButtonHandlers::Add(std::string name, std::function<void()> handler) {
    AddWithArgument(std::move(name), [handler = std::move(handler)](int) { handler(); });
}

void ButtonHandlers::AddWithArgument(std::string name, std::function<void(int)> handler) {
    auto found =
        std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.Name == name; });
    if (found != m_Entries.end()) {
        // Replacing in place keeps names unique, so Call can stop at its first match.
        found->Handler = std::move(handler);
        return;
    }
    m_Entries.push_back({std::move(name), std::move(handler)});
}

bool ButtonHandlers::Has(std::string_view name) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.Name == name; });
}

bool ButtonHandlers::Call(std::string_view name, int argument) const {
    for (const Entry& e : m_Entries)
        if (e.Name == name) {
            e.Handler(argument);
            return true;
        }
    return false;
}

bool IButtonHandlerOwner::Dispatch(const SceneObject& from, std::string_view name, int argument) {
    for (const SceneObject* o = &from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (const auto* owner = dynamic_cast<const IButtonHandlerOwner*>(c.get());
                owner && c->IsActiveAndEnabled() && owner->ClickHandlers().Call(name, argument))
                return true;
    return false;
}

}  // namespace Engine
