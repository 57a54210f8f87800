// A laser emitter: every physics step, while on, it traces a beam from its emitting point, one straight
// segment per leg, reflecting off "Mirror"-tagged shapes, at most MaxSegments legs. Segments are copies
// of the authored segment template (its first use is the template itself), children of the laser, made
// once and kept: a steady beam makes nothing new after its first steps. Whatever touches a segment meets
// the laser. A pressure switch toggles it at every press and release. Owned by its SceneObject.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "game/mechanisms/SwitcherElement.h"
#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class LaserElement final : public BaseInteractionElement {
public:
    static constexpr int MaxSegments = 11;
    static constexpr float MaxDistance = 100;

    std::string_view TypeName() const override { return "LaserElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Laser; }

    bool IsOpen() const { return m_IsOpen; }
    // Segments placed in the latest physics step, and every segment made so far (element 0 the template).
    int LightCount() const { return m_LightCount; }
    const std::vector<Engine::Ref<Engine::Transform>>& CachedLightTransforms() const {
        return m_CachedLightTransforms;
    }
    void Toggle() { m_IsOpen = !m_IsOpen; }

    // Authored in the level scene: the switch (may be none), the segment template (a template instance,
    // child of the laser), the emitting point (the beam leaves along its forward axis, in the plane), the
    // starting state, and a spark shown where the beam ends (may be none).
    Engine::Ref<SwitcherElement> m_Switcher;
    Engine::Ref<Engine::Transform> m_LightTemplate;
    Engine::Ref<Engine::Transform> m_LightStart;
    bool m_IsOpen = true;
    Engine::Ref<Engine::Transform> m_Spark;

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    // The end of the beam: where its last segment ends, or none when it placed none.
    bool UpdateLaser(Engine::Vec3 start, Engine::Vec3 direction, Engine::Vec3& end);
    bool GenerateLight(Engine::Vec3 start, Engine::Vec3 hit);
    Engine::Transform* Segment(int index);

    Engine::Transform* m_Transform = nullptr;
    Engine::RaycastHit m_RaycastHit;
    int m_LightCount = 0;
    bool m_CopyRefused = false;  // said once that the template cannot be copied
    std::vector<Engine::Ref<Engine::Transform>> m_CachedLightTransforms;
};

}  // namespace GameMain
