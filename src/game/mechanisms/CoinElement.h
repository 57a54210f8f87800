// A coin of a level: a small physics body that reports what its contact volume touches and, when the
// level is won, flies into the hero with the other coins still in play. Every active coin stands in
// AllCoins, in order of activation. Owned by its SceneObject.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class CoinElement final : public BaseInteractionElement {
public:
    // Seconds one coin takes to reach the hero, and between two coins leaving.
    static constexpr float FlyTime = 0.5f;
    static constexpr float FlyInterval = 0.1f;

    std::string_view TypeName() const override { return "CoinElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Coin; }

    // The coins active now, in the order they became active.
    static const std::vector<Engine::Ref<CoinElement>>& AllCoins() { return s_AllCoins; }

    // The victory flight, to run on the level's sequence owner: each coin of AllCoins as it is now, in
    // order, that is still active when its turn comes becomes kinematic, stops reporting and moves to the
    // centre of the hero's contact volume of that moment in FlyTime, where it is switched off; the next
    // leaves FlyInterval later. Coins inactive by their turn are skipped at once; a hero (the RoleElement)
    // gone meanwhile ends the flight.
    static Engine::Sequence FlyCoins(Engine::Ref<BaseInteractionElement> roleElement);

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Starts one coin's flight to `to`.
    void Fly(Engine::Vec3 to);

    static inline std::vector<Engine::Ref<CoinElement>> s_AllCoins;
};

}  // namespace GameMain
