/*
 * Keeps a group's canvas sorted by the group's depth. SetDepth stores the depth and applies it,
 * and OnStart applies it again, so the two may come in either order. OnCreate supplies the canvas
 * both rely on.
 */
#include "game/ui/FormGroupHelper.h"

#include "engine/SceneObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace GameMain {

void FormGroupHelper::OnCreate() {
    Engine::SceneObject& object = Owner();
    m_CachedCanvas = object.GetComponent<Engine::Canvas>();
    if (!m_CachedCanvas) m_CachedCanvas = object.AddComponent<Engine::Canvas>();
    if (!object.GetComponent<Engine::GraphicRaycaster>()) object.AddComponent<Engine::GraphicRaycaster>();
}

void FormGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    ApplyDepth();
}

void FormGroupHelper::OnStart() {
    ApplyDepth();
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    (rect ? *rect : Owner().AddComponent<Engine::RectTransform>()).StretchOverParent();
}

void FormGroupHelper::ApplyDepth() {
    // Without a canvas the depth just stays in m_Depth until OnStart applies it. Depth 3 gives
    // order 30000.
    if (!m_CachedCanvas) return;
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(DepthFactor * m_Depth);
}

}  // namespace GameMain
