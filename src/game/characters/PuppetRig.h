// Stands a flat puppet, drawn facing +x in its own plane, upright in the screen plane and mirrors it to
// the side its model faces in 3D (the model turns about the vertical axis to face left or right, which
// would show a flat drawing edge-on). Its children are the puppet's parts. Owned by its SceneObject, a
// child of the model; nothing else may turn the rig's own transform.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace GameMain {

class PuppetRig final : public Engine::Component {
public:
    std::string_view TypeName() const override { return "PuppetRig"; }

    // Whether the puppet is shown facing +x; it keeps its side while its model faces straight at the
    // camera or away from it.
    bool FacesRight() const { return m_FacesRight; }
    // Turns the rig to its model's side now (it also does so after every frame's update).
    void Apply();

protected:
    void OnCreate() override { Apply(); }
    void OnLateUpdate() override { Apply(); }

private:
    bool m_FacesRight = true;
    bool m_Applied = false;
    Engine::Quat m_ModelRotation;  // the model's world rotation the rig was last turned for
};

}  // namespace GameMain
