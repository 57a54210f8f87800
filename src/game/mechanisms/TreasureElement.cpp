/*
 * Collects the renderers of the treasure at creation, so that a later dissolve only has to start
 * one tween for each that still resolves; contacts take a separate path straight to the event
 * report.
 */
#include "game/mechanisms/TreasureElement.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/tween/TweenManager.h"
#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

void TreasureElement::OnCreate() {
    AnimatorElement::OnCreate();
    m_IsDissolve = false;
    // Emptied before filling, so that running this again cannot list a renderer twice and give it
    // two tweens.
    m_SpriteRenderers.clear();
    for (Engine::RendererComponent* renderer : Owner().GetComponentsInChildren<Engine::RendererComponent>())
        m_SpriteRenderers.emplace_back(renderer);
}

void TreasureElement::OnTriggerEnter(Engine::Collider& other) {
    if (!CanTrigger()) return;
    ElementContact::Report<TreasureElementEventArgs>(*this, other);
}

void TreasureElement::Dissolve() {
    m_IsDissolve = true;
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    if (!tweens) {
        Engine::Log::Error("Treasure '{0}' cannot dissolve: its world has no tweens.", Owner().Name());
        return;
    }
    for (const Engine::Ref<Engine::RendererComponent>& ref : m_SpriteRenderers) {
        Engine::RendererComponent* renderer = ref.Get();
        // A reference that no longer resolves is passed over, and the remaining renderers still
        // dissolve.
        if (!renderer) continue;
        tweens->To<float>(
            *renderer, [renderer] { return renderer->GetMaterialFloat(ClipProperty); },
            [renderer](float clip) { renderer->SetMaterialFloat(ClipProperty, clip); }, 1.0f, DissolveTime);
    }
}

}  // namespace GameMain
