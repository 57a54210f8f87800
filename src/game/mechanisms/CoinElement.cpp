/*
 * Keeps the shared list of active coins and flies them to the hero one after another. OnEnable and
 * OnDisable maintain s_AllCoins, FlyCoins walks through it over time, and Fly starts one tween per
 * coin.
 */
#include "game/mechanisms/CoinElement.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/tween/TweenManager.h"
#include "game/play/ElementContact.h"
#include "game/play/ElementEvents.h"

namespace GameMain {

void CoinElement::OnEnable() {
    s_AllCoins.emplace_back(this);
}

void CoinElement::OnDisable() {
    std::erase_if(s_AllCoins,
                  [this](const Engine::Ref<CoinElement>& coin) { return !coin || coin.Get() == this; });
}

void CoinElement::OnTriggerEnter(Engine::Collider& other) {
    // A flying coin has switched its contact volume off and reports nothing more.
    if (!CanTrigger()) return;
    ElementContact::Report<CoinElementEventArgs>(*this, other);
}

// The hero comes by value: a sequence outlives the call that made it.
Engine::Sequence CoinElement::FlyCoins(Engine::Ref<BaseInteractionElement> roleElement) {
    // A copy, because the loop is suspended between coins: a flight lasts 0.5 seconds and a coin
    // leaves every 0.1, so early coins land, switch off and leave s_AllCoins while later ones
    // still wait.
    const std::vector<Engine::Ref<CoinElement>> coins = s_AllCoins;
    for (const Engine::Ref<CoinElement>& ref : coins) {
        CoinElement* coin = ref.Get();
        if (!coin || !coin->Owner().ActiveInHierarchy()) continue;
        if (!roleElement) co_return;
        coin->Fly(roleElement->GetTriggerCenter());
        co_await Engine::Seconds(FlyInterval);
    }
}

void CoinElement::Fly(Engine::Vec3 to) {
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    if (!tweens) {
        Engine::Log::Error("Coin '{0}' cannot fly: its world has no tweens.", Owner().Name());
        return;
    }
    if (Engine::RigidBody* body = Rigidbody()) body->SetIsKinematic(true);
    DisableTrigger();
    // The tween holds a Ref rather than this, since the coin may be destroyed in mid-flight.
    tweens->Move(GetTransform(), to, FlyTime).OnComplete([coin = Engine::Ref<CoinElement>(this)] {
        if (coin) coin->Owner().SetActive(false);
    });
}

}  // namespace GameMain
