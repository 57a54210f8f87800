// The level's orthographic camera: widens the view on screens taller than the authored 9:16 so the
// authored width stays visible, keeps that fit when something else resizes the camera, and pans
// horizontally with input blocked while it runs. Per-level singleton; owned by the camera's SceneObject.
#pragma once

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/scene/Camera.h"
#include "game/play/LevelSingleton.h"

namespace GameMain {

class CameraController final : public LevelSingleton<CameraController> {
public:
    // A size change of this much or less is taken for rounding, not for someone resizing the camera.
    static constexpr float SizeChangeThreshold = 0.01f;

    std::string_view TypeName() const override { return "CameraController"; }

    // The camera on this object; none when it has none.
    Engine::Camera* Camera() const { return m_Camera.Get(); }
    // Safe-area height over width, measured at creation.
    float Ratio() const { return m_Ratio; }

    // Pans to targetX over duration seconds (linear); input is off until the last pan asked completes.
    void Focus(float targetX, float duration);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    bool IsTallerThanAuthored() const;
    float FitScale() const;
    static float MeasureRatio(const Engine::World& world);

    Engine::Transform* m_Transform = nullptr;
    Engine::Ref<Engine::Camera> m_Camera;
    float m_CameraSize = 0;
    float m_Ratio = 0;
};

}  // namespace GameMain
