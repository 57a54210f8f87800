// Settings that hold for a whole UI subtree: alpha multiplies down the hierarchy, `interactable` off makes
// every button below inert, `blocksRaycasts` off lets the pointer pass through to whatever lies beneath.
// A component of UI objects; a group inside another combines with it.
#pragma once

#include "engine/Component.h"

namespace Engine {

class TypeRegistry;

class CanvasGroup final : public Component {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }

    // Whether every enabled group on `object` and above it lets its buttons work.
    static bool AllowsInteraction(const SceneObject& object);

    std::string_view TypeName() const override { return "CanvasGroup"; }

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
};

}  // namespace Engine
