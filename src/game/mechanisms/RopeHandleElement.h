// The handle the player cuts a rope with: a tap, the pointer entering or leaving its shape, or a drag
// within 45 degrees of the rope's direction (either way along it) cuts; then the hint player is told.
// A cut rope ignores all input. Owned by its SceneObject, whose shape (on a layer the level camera's
// pointer sees) takes the pointer.
#pragma once

#include <string_view>

#include "engine/PointerHandlers.h"
#include "engine/Ref.h"
#include "game/mechanisms/RopeElement.h"
#include "game/play/BaseHandleElement.h"

namespace GameMain {

class RopeHandleElement final : public BaseHandleElement,
                                public Engine::IPointerClickHandler,
                                public Engine::IPointerEnterHandler,
                                public Engine::IPointerExitHandler,
                                public Engine::IDragHandler {
public:
    // A drag cuts when it runs closer than this to the rope's direction or to its opposite, in degrees.
    static constexpr float CutAngle = 45;

    std::string_view TypeName() const override { return "RopeHandleElement"; }

    GameMain::RopeElement* RopeElement() const { return m_RopeElement.Get(); }
    // Whether a drag moving by `delta` cuts a rope running along `ropeDirection`.
    static bool DragCuts(Engine::Vec2 delta, Engine::Vec2 ropeDirection);

    void OnPointerClick(const Engine::PointerEventData& data) override;
    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;

    // Authored in the level scene.
    Engine::Ref<GameMain::RopeElement> m_RopeElement;

private:
    void CutRope();
};

}  // namespace GameMain
