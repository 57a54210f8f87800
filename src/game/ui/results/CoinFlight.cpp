/*
 * Runs one tween per coin picture from the centre of m_From to that of m_To, both worked out in
 * this container's own units. Fly gives each coin its start time and counts it in m_Flying; Land
 * hides it, counts it off and restarts the counter's jump. Stop kills the tweens and puts coins
 * and counter back at rest.
 */
#include "game/ui/results/CoinFlight.h"

#include <cmath>
#include <numbers>

#include "engine/SceneObject.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

namespace GameMain {

std::optional<Engine::Vec2> CoinFlight::CentreHere(const Engine::RectTransform& rect) const {
    const Engine::UISystem* ui = Engine::UISystem::Find(GetWorld());
    if (!ui) return std::nullopt;
    const std::optional<Engine::UIFrame> here = Engine::UILayout::Resolve(Owner(), ui->ScreenSize());
    const std::optional<Engine::UIFrame> there = Engine::UILayout::Resolve(rect.Owner(), ui->ScreenSize());
    if (!here || !there) return std::nullopt;
    // The container stands unturned over the whole canvas: its frame is a scale and a shift of the screen.
    const Engine::Vec3 origin = here->ToScreen.TransformPoint({});
    // Screen units per container unit, measured along x. With the origin at (540, 960) and a scale
    // of 0.5, a centre at (790, 1160) on the screen becomes (500, 400) here.
    const float scale = here->ToScreen.TransformPoint({1, 0, 0}).x - origin.x;
    if (scale <= 0) return std::nullopt;
    const Engine::Vec3 centre = there->ToScreen.TransformPoint(Engine::Vec3(there->Local.Center()));
    return Engine::Vec2{(centre.x - origin.x) / scale, (centre.y - origin.y) / scale};
}

void CoinFlight::Fly(float delay) {
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    const std::optional<Engine::Vec2> from = m_From ? CentreHere(*m_From) : std::nullopt;
    const std::optional<Engine::Vec2> to = m_To ? CentreHere(*m_To) : std::nullopt;
    // Leaves before anything is touched, so a flight that cannot start shows no coins and keeps
    // m_Flying as it was.
    if (!tweens || !from || !to) return;
    m_Flying = 0;
    float leave = delay;
    for (const Engine::Ref<Engine::RectTransform>& ref : m_Coins) {
        Engine::RectTransform* coin = ref.Get();
        if (!coin) continue;
        // A coin still under way from an earlier call is taken over by the new flight, which is
        // why the count restarts from 0.
        tweens->Kill(*coin);
        coin->Owner().SetActive(false);
        ++m_Flying;
        tweens
            ->Value(0.0f, 1.0f, FlightSeconds,
                    [coin, a = *from, b = *to](float t) {
                        // The sine is 0 at both ends and 1 halfway, so at t = 0.5 the coin is 160
                        // units above the line and its scale is 0.8.
                        const float arc = ArcHeight * std::sin(std::numbers::pi_v<float> * t);
                        coin->SetAnchoredPosition(Engine::Vec2::Lerp(a, b, t) + Engine::Vec2{0, arc});
                        const float scale = 1 + (LandedScale - 1) * t;
                        coin->GetTransform().SetLocalScale({scale, scale, 1});
                    })
            .SetEase(Engine::Ease::InOutSine)
            .SetDelay(leave)
            .SetTarget(*coin)
            .OnStart([coin] { coin->Owner().SetActive(true); })
            .OnComplete([this, coin] { Land(*coin); });
        // Empty references are skipped above and take no slot: with no delay, three coins leave at
        // 0, 0.08 and 0.16 seconds.
        leave += Spacing;
    }
}

void CoinFlight::Land(Engine::RectTransform& coin) {
    coin.Owner().SetActive(false);
    if (m_Flying > 0) --m_Flying;
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    if (!m_Counter || !tweens) return;
    Engine::Transform& counter = m_Counter->GetTransform();
    // Coins land 0.08 seconds apart but a jump takes 0.15, so the last jump may still be running
    // and would fight the new one.
    tweens->Kill(counter);
    counter.SetLocalScale({JumpScale, JumpScale, 1});
    tweens->Scale(counter, 1, JumpSeconds);
}

void CoinFlight::Stop() {
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    for (const Engine::Ref<Engine::RectTransform>& coin : m_Coins) {
        if (!coin) continue;
        if (tweens) tweens->Kill(*coin);
        coin->Owner().SetActive(false);
    }
    m_Flying = 0;
    if (!m_Counter) return;
    if (tweens) tweens->Kill(m_Counter->GetTransform());
    m_Counter->GetTransform().SetLocalScale({1, 1, 1});
}

}  // namespace GameMain
