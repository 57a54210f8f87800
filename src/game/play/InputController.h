// The level's input switch, on the level camera: while CanInput is false the camera's pointer ray caster
// finds nothing, so no handle receives taps or drags. A level starts with its input off: the level
// procedure switches it on once the level is shown, so taps made on the screen before cannot reach it.
// Per-level singleton; owned by its SceneObject.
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
    void SetCanInput(bool canInput);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::PhysicsPointerRaycaster> m_PhysicsRaycaster;
};

}  // namespace GameMain
