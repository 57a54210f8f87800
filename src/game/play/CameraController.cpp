/*
 * Fits an orthographic camera to tall screens and pans it sideways. OnCreate measures the screen
 * ratio once and scales the authored size; OnLateUpdate compares the camera with the size last
 * stored and scales again when another writer has changed it. Focus works on the transform
 * instead, so panning and fitting do not disturb each other.
 */
#include "game/play/CameraController.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/play/InputController.h"
#include "game/shell/Constant.h"

namespace GameMain {

namespace {

void SetCanInput(bool canInput) {
    if (InputController* input = InputController::Instance()) input->SetCanInput(canInput);
}

}  // namespace

float CameraController::MeasureRatio(const Engine::World& world) {
    const Engine::UISystem* ui = Engine::UISystem::Find(world);
    if (!ui) return Constant::Game::StandardScreenRatio;
    const Engine::Rect safeArea = ui->SafeArea();
    // A safe area without width would divide by zero, so it counts as the authored ratio.
    return safeArea.width > 0 ? safeArea.height / safeArea.width : Constant::Game::StandardScreenRatio;
}

void CameraController::OnCreate() {
    LevelSingleton::OnCreate();
    m_Transform = &GetTransform();
    m_Camera = GetComponent<Engine::Camera>();
    // Measured before the camera check, so Ratio() is valid even on an object without a camera.
    m_Ratio = MeasureRatio(GetWorld());
    Engine::Camera* camera = m_Camera.Get();
    if (!camera) {
        Engine::Log::Warning("'{0}' has no camera to control.", Owner().Name());
        return;
    }
    if (IsTallerThanAuthored()) camera->SetOrthographicSize(camera->OrthographicSize() * FitScale());
    m_CameraSize = camera->OrthographicSize();
}

void CameraController::OnLateUpdate() {
    Engine::Camera* camera = m_Camera.Get();
    if (!camera || !IsTallerThanAuthored()) return;
    if (std::fabs(m_CameraSize - camera->OrthographicSize()) <= SizeChangeThreshold) return;
    // Someone else (a cutscene) set a size for the authored screen: fit it again.
    m_CameraSize = camera->OrthographicSize() * FitScale();
    camera->SetOrthographicSize(m_CameraSize);
}

// Only the camera's own tweens: a pan on the transform runs on to its end, which gives input back.
void CameraController::OnDisable() {
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    if (!tweens) return;
    if (Engine::Camera* camera = m_Camera.Get()) tweens->Kill(*camera);
}

void CameraController::Focus(float targetX, float duration) {
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    if (!tweens) {
        Engine::Log::Warning("The camera cannot pan: its world has no tweens.");
        return;
    }
    // Comes after the tween check: without a tween no completion would turn input on again.
    SetCanInput(false);
    const Engine::Vec3 position = m_Transform->Position();
    // An earlier pan is removed first, so two never move the transform at once.
    tweens->Kill(*m_Transform);
    tweens->Move(*m_Transform, {targetX, position.y, position.z}, duration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([] { SetCanInput(true); });
}

bool CameraController::IsTallerThanAuthored() const {
    return m_Ratio > Constant::Game::StandardScreenRatio;
}

// With an authored ratio of 16/9, a safe area of 1080 by 2400 gives 2.222 / 1.778 = 1.25, so size
// 5 becomes 6.25.
float CameraController::FitScale() const {
    return m_Ratio / Constant::Game::StandardScreenRatio;
}

}  // namespace GameMain
