// The coin counter of a form: shows the purse of the saved game and, whenever it changes, rolls the number
// it shows towards the new value over a second. Listens for coin changes exactly while its object is
// active, so a hidden counter shows the purse at once when it reappears. A component inside a form.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/event/EventHandler.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class CoinView final : public Engine::Component {
public:
    static constexpr float RollSeconds = 1;

    // The value shown now; it lags behind the purse while it rolls.
    int ShowCoin() const { return m_ShowCoin; }

    std::string_view TypeName() const override { return "CoinView"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    void OnCoinChange(Framework::EventSender sender, const Framework::EventArgs& e);
    void Show();
    static int PurseCoin();

    Engine::Ref<Engine::Text> m_Text;
    int m_ShowCoin = 0;
};

}  // namespace GameMain
