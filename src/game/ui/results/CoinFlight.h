// Coins won flying from where a form shows them into its coin counter: the coin pictures authored under a
// full-screen container leave one after another along a low arc, and the counter gives a little jump as
// each lands. A component on that container, started and stopped by its form; between flights the coins
// are hidden.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class CoinFlight final : public Engine::Component {
public:
    static constexpr float FlightSeconds = 0.6f;
    static constexpr float Spacing = 0.08f;
    // How high the arc rises above the straight line, in canvas units.
    static constexpr float ArcHeight = 160;
    static constexpr float LandedScale = 0.6f;
    static constexpr float JumpScale = 1.15f;
    static constexpr float JumpSeconds = 0.15f;

    // The first coin leaves after `delay` and lands FlightSeconds later; the others follow Spacing apart.
    void Fly(float delay = 0);
    // Hides the coins at once and settles the counter.
    void Stop();
    // Coins still on their way (or waiting to leave).
    int Flying() const { return m_Flying; }

    std::string_view TypeName() const override { return "CoinFlight"; }

protected:
    void OnDisable() override { Stop(); }

private:
    friend void RegisterResultFormComponents(Engine::TypeRegistry& types);

    // The centre of `rect` in this container's frame, where a coin anchored at its middle stands.
    std::optional<Engine::Vec2> CentreHere(const Engine::RectTransform& rect) const;
    void Land(Engine::RectTransform& coin);

    std::vector<Engine::Ref<Engine::RectTransform>> m_Coins;
    Engine::Ref<Engine::RectTransform> m_From;
    Engine::Ref<Engine::RectTransform> m_To;
    Engine::Ref<Engine::RectTransform> m_Counter;

    int m_Flying = 0;
};

}  // namespace GameMain
