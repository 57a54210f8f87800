// The level's input switch, on the level camera: while CanInput is false the camera's pointer ray caster
// finds nothing, so no handle receives taps or drags. A level starts with its input off: the level
// procedure switches it on once the level is shown, so taps made on the screen before cannot reach it.
// An opening cutscene blocks input on top of that, whether or not the level is shown yet. Per-level
// singleton; owned by its SceneObject.
#pragma once

#include "engine/Ref.h"
#include "engine/physics/PhysicsPointerRaycaster.h"
#include "game/play/LevelSingleton.h"

namespace GameMain {

class InputController final : public LevelSingleton<InputController> {
public:
    std::string_view TypeName() const override { return "InputController"; }

    // Whether the pointer ray caster is enabled; false without one.
    bool CanInput() const;
    // The level procedure's switch: on once the level is shown.
    void SetCanInput(bool canInput);
    // The cutscene's switch: while blocked no input reaches the level, whatever SetCanInput said.
    void SetBlocked(bool blocked);

protected:
    void OnCreate() override;

private:
    void Apply();

    Engine::Ref<Engine::PhysicsPointerRaycaster> m_PhysicsRaycaster;
    bool m_CanInput = false;
    bool m_Blocked = false;
};

}  // namespace GameMain
