// A tappable UI element: a tap calls the handler named by m_OnClick (with m_Argument) on the nearest
// IButtonHandlerOwner at or above it; pressing shrinks it a little and darkens its graphic. Inert while
// not interactable or under a canvas group that is not. A component of UI objects beside a Graphic.
#pragma once

#include <string>

#include "engine/PointerHandlers.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class TypeRegistry;

class Button final : public Component,
                     public IPointerClickHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerExitHandler {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Interactable itself and under no canvas group that forbids it.
    bool IsInteractable() const;
    const std::string& OnClickHandler() const { return m_OnClick; }
    void SetOnClick(std::string handler, int argument = 0) {
        m_OnClick = std::move(handler), m_Argument = argument;
    }

    // What a tap does; also callable from code and tests.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    std::string_view TypeName() const override { return "Button"; }

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    friend void RegisterUIComponents(TypeRegistry& types);

    void ShowPressed(bool pressed);
    Graphic* Target() const;

    bool m_Interactable = true;
    std::string m_OnClick;
    int m_Argument = 0;
    Ref<Graphic> m_TargetGraphic;  // none: the Graphic on the button's own object
    float m_PressedScale = 0.94f;
    Color m_PressedTint{0.82f, 0.82f, 0.82f, 1};
    Color m_DisabledTint{0.75f, 0.75f, 0.75f, 0.6f};
};

}  // namespace Engine
