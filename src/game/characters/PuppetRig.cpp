#include "game/characters/PuppetRig.h"

#include <cmath>

#include "engine/SceneObject.h"

namespace GameMain {

namespace {

// Below this the model faces the camera or away from it and tells no side.
constexpr float SideEpsilon = 1e-4f;

}  // namespace

void PuppetRig::Apply() {
    Engine::Transform& rig = GetTransform();
    const Engine::Transform* model = rig.Parent();
    const Engine::Quat modelRotation = model ? model->Rotation() : Engine::Quat();
    // Written only when the model turned: limb bodies let go below the rig must not be moved again.
    if (m_Applied && modelRotation == m_ModelRotation) return;
    const float side = (modelRotation * Engine::Vec3{0, 0, 1}).x;
    if (std::fabs(side) >= SideEpsilon) m_FacesRight = side > 0;
    m_ModelRotation = modelRotation;
    m_Applied = true;
    // A half turn about the vertical axis mirrors the drawing and keeps each body's plane angle true.
    rig.SetRotation(m_FacesRight ? Engine::Quat() : Engine::Quat::AngleAxis(180, {0, 1, 0}));
}

}  // namespace GameMain
