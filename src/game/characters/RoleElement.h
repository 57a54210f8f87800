// The hero: a humanoid that reports every contact of its contact volume to the level procedure (none once
// dead), stands in AllRoles while switched on, and wears the saved skin: one skin root per skin, each with
// its own model, animator and rag doll, chosen once when the hero is created. Owned by its SceneObject.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/characters/ElementRegistry.h"
#include "game/characters/HumanoidElement.h"

namespace GameMain {

class RoleElement final : public HumanoidElement {
public:
    std::string_view TypeName() const override { return "RoleElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Role; }

    // Every hero switched on, in the order they were switched on.
    static const std::vector<Engine::Ref<RoleElement>>& AllRoles() { return s_AllRoles.All(); }

    // Switches on the root of the saved current skin (the others off) and takes its animator and rag doll;
    // a saved skin without a root leaves every root off and the authored model as it was.
    void ApplaySkin();
    // The root of the skin worn; none before ApplaySkin found one.
    Engine::SceneObject* CurrentSkinRoot() const { return m_CurrentSkinRoot.Get(); }

    // Authored: root i holds the model of skin i + 1.
    std::vector<Engine::Ref<Engine::SceneObject>> m_SkinRoots;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    static inline ElementRegistry<RoleElement> s_AllRoles;

    Engine::Ref<Engine::SceneObject> m_CurrentSkinRoot;
};

}  // namespace GameMain
