// The companion: a humanoid that reports every contact of its contact volume to the level procedure, dead
// or alive, and stands in AllWomans while switched on. Owned by its SceneObject.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "game/characters/ElementRegistry.h"
#include "game/characters/HumanoidElement.h"

namespace GameMain {

class WomanElement final : public HumanoidElement {
public:
    std::string_view TypeName() const override { return "WomanElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Woman; }

    // Every companion switched on, in the order they were switched on.
    static const std::vector<Engine::Ref<WomanElement>>& AllWomans() { return s_AllWomans.All(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    static inline ElementRegistry<WomanElement> s_AllWomans;
};

}  // namespace GameMain
