/*
 * Traces the beam afresh in each physics step and lays segment objects along it. OnFixedUpdate
 * zeroes m_LightCount, UpdateLaser follows the ray from mirror to mirror, and GenerateLight takes
 * the next object from Segment and stretches it over one leg. The count then splits the cached
 * list: entries below it belong to the beam, the rest are switched off.
 */
#include "game/mechanisms/LaserElement.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/scene/SceneManager.h"
#include "game/mechanisms/MirrorElement.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

namespace {

// A ray starts this far along its direction, off the surface it leaves.
constexpr float RayLift = 0.01f;

// Ignores a null transform, so optional references such as the spark need no check by the caller.
void SetShown(Engine::Transform* transform, bool shown) {
    if (transform) transform->Owner().SetActive(shown);
}

}  // namespace

void LaserElement::OnCreate() {
    m_Transform = &GetTransform();
    m_LightCount = 0;
    SetShown(m_LightTemplate.Get(), false);
    SetShown(m_Spark.Get(), false);
    if (SwitcherElement* switcher = m_Switcher.Get()) {
        switcher->OnOpen.Add(*this, [this] { Toggle(); });
        switcher->OnClose.Add(*this, [this] { Toggle(); });
    }
    m_CachedLightTransforms.assign(1, m_LightTemplate);
    m_CachedLightTransforms.reserve(MaxSegments);
}

void LaserElement::OnDestroy() {
    if (SwitcherElement* switcher = m_Switcher.Get()) {
        switcher->OnOpen.Remove(*this);
        switcher->OnClose.Remove(*this);
    }
}

void LaserElement::OnFixedUpdate() {
    m_LightCount = 0;
    Engine::Vec3 end;
    bool lit = false;
    if (m_IsOpen && m_LightStart) {
        const Engine::Vec3 forward = m_LightStart->Forward();
        // Dropping z keeps the beam in the plane. A forward axis that points straight along z
        // becomes zero, and UpdateLaser then places nothing.
        lit = UpdateLaser(m_LightStart->Position(), {forward.x, forward.y, 0}, end);
    }
    // Hides what a longer beam left behind: after a step with four legs, a step with two switches
    // off entries 2 and 3.
    for (size_t i = static_cast<size_t>(m_LightCount); i < m_CachedLightTransforms.size(); ++i)
        SetShown(m_CachedLightTransforms[i].Get(), false);
    if (Engine::Transform* spark = m_Spark.Get()) {
        if (lit) spark->SetPosition({end.x, end.y, spark->Position().z});
        SetShown(spark, lit);
    }
}

// Follows the beam leg by leg until it strikes something other than a mirror or runs out of
// segments. A ray that hits nothing within MaxDistance gets no segment, so the beam then ends at
// the previous mirror, or is not lit at all if that was the first leg.
bool LaserElement::UpdateLaser(Engine::Vec3 start, Engine::Vec3 direction, Engine::Vec3& end) {
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::FindFor(*this);
    if (!physics) return false;
    bool placed = false;
    while (m_LightCount < MaxSegments && direction.Length() > 0) {
        direction = direction.Normalized();
        // Contact volumes are no surface: the beam passes through them and stops at solid shapes.
        if (!physics->Raycast(start + direction * RayLift, direction, MaxDistance, m_RaycastHit,
                              Constant::Game::LaserCheckLayer(), Engine::QueryTriggers::Ignore))
            break;
        // Keeps the z of the start, so that every leg stays at the emitting point's depth whatever
        // the depth of the shape it struck.
        const Engine::Vec3 hit{m_RaycastHit.Point.x, m_RaycastHit.Point.y, start.z};
        if (!GenerateLight(start, hit)) break;
        placed = true;
        end = hit;
        Engine::Transform* struck = m_RaycastHit.HitTransform.Get();
        const MirrorElement* mirror =
            struck && struck->Owner().CompareTag(MirrorElement::Tag) ? struck->Owner().GetComponent<MirrorElement>()
                                                                     : nullptr;
        if (!mirror) break;
        direction = MirrorElement::Reflect(direction, mirror->MirrorNormal());
        direction.z = 0;
        start = hit;
    }
    return placed;
}

bool LaserElement::GenerateLight(Engine::Vec3 start, Engine::Vec3 hit) {
    if (m_LightCount >= MaxSegments) return false;
    Engine::Transform* segment = Segment(m_LightCount);
    if (!segment) return false;
    ++m_LightCount;
    SetShown(segment, true);
    const Engine::Vec3 along = hit - start;
    segment->SetPositionAndRotation((start + hit) * 0.5f,
                                    Engine::Quat::FromZ(Engine::Vec2::SignedAngle({1, 0}, along.XY())));
    // A leg from (0, 0) to (3, 4) is centred on (1.5, 2), turned by about 53 degrees and 5 long,
    // so its x scale is 0.51. The extra 0.01 makes it overlap the joints slightly.
    segment->SetLocalScale({0.01f + 0.1f * along.Length(), 0.1f, 0.01f});
    return true;
}

// Segment `index`, made from the template's file when the beam first needs that many.
Engine::Transform* LaserElement::Segment(int index) {
    if (index < static_cast<int>(m_CachedLightTransforms.size()))
        return m_CachedLightTransforms[static_cast<size_t>(index)].Get();
    const Engine::Transform* light = m_LightTemplate.Get();
    Framework::SceneManager* scenes = GameEntry::Scene();
    if (!light || light->Owner().TemplateName().empty() || !scenes) {
        if (!m_CopyRefused)
            Engine::Log::Error("Laser '{0}' can not copy its light: it needs a template instance and scenes.",
                               Owner().Name());
        // Segment is asked again in every physics step that needs the copy, so the flag keeps the
        // error from filling the log.
        m_CopyRefused = true;
        return nullptr;
    }
    Engine::SceneObject* copy = scenes->Instantiate(light->Owner().TemplateName(), m_Transform,
                                                   light->Position(), light->Rotation());
    if (!copy) return nullptr;
    // Legs are requested in rising order, so `index` equals the list's size here and the copy
    // lands at exactly that index.
    m_CachedLightTransforms.emplace_back(&copy->GetTransform());
    return &copy->GetTransform();
}

}  // namespace GameMain
