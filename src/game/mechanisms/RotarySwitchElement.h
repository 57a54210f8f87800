// A switch the player turns by dragging around it: the first drag of a press that finds it still turns it
// 60 degrees in the drag's sense (about the switch's centre on the screen) over half a second (its tween
// dies with it); that press's later drags are ignored, during the turn and after it: one swipe, one turn.
// What the level hangs below it turns with it; give the switch a kinematic body and those shapes push
// what they meet. Owned by its SceneObject, whose shape (on a layer the level camera's pointer sees)
// takes the drags. Its two looks (authored) tell at a glance whether it has been turned yet.
#pragma once

#include <string_view>

#include "engine/PointerHandlers.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/mechanisms/OneMovePerPress.h"
#include "game/play/BaseHandleElement.h"

namespace GameMain {

class RotarySwitchElement final : public BaseHandleElement,
                                  public Engine::IDragHandler,
                                  public OneMovePerPress {
public:
    static constexpr float TurnDegrees = 60;
    static constexpr float TurnTime = 0.5f;

    std::string_view TypeName() const override { return "RotarySwitchElement"; }

    // True from the end of the first turn on; never reset.
    bool IsRotated() const { return m_IsRotated; }
    bool IsRotating() const { return m_IsRotating; }
    // The turn a drag gives: +60 when the drag's cross product with the pointer's offset from the centre
    // (screen units) is negative, else -60.
    static float TurnFor(Engine::Vec2 fromCentre, Engine::Vec2 drag);

    void OnDrag(const Engine::PointerEventData& data) override;

    // Authored in the template: the look shown until the first turn has ended and the one after it;
    // either may be left out.
    Engine::Ref<Engine::Transform> m_UnturnedLook;
    Engine::Ref<Engine::Transform> m_TurnedLook;

protected:
    void OnCreate() override;

private:
    void ShowLook();

    Engine::Transform* m_Transform = nullptr;
    bool m_IsRotated = false;
    bool m_IsRotating = false;
};

}  // namespace GameMain
