// The treasure of a level: an animated chest that reports what touches it at once (the outcome is settled
// inside the contact) and can be dissolved by its material's "_Clip". Owned by its SceneObject; the
// renderers it dissolves are those on its object and active descendants when it is created.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/scene/RendererComponent.h"
#include "game/play/AnimatorElement.h"

namespace GameMain {

class TreasureElement final : public AnimatorElement {
public:
    // The material float the dissolve drives to 1 over DissolveTime seconds.
    static constexpr std::string_view ClipProperty = "_Clip";
    static constexpr float DissolveTime = 1;

    std::string_view TypeName() const override { return "TreasureElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Treasure; }

    // Starts the dissolve; IsDissolve reads true from now on.
    void Dissolve();
    bool IsDissolve() const { return m_IsDissolve; }

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void OnCreate() override;

private:
    std::vector<Engine::Ref<Engine::RendererComponent>> m_SpriteRenderers;
    bool m_IsDissolve = false;
};

}  // namespace GameMain
