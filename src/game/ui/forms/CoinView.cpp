#include "game/ui/forms/CoinView.h"

#include <string>

#include "engine/anim/tween/TweenManager.h"
#include "framework/event/EventBus.h"
#include "game/shell/CoinChangeEventArgs.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"

namespace GameMain {

int CoinView::PurseCoin() {
    const GameSettingComponent* setting = GameEntry::GameSetting();
    const GameSettingData* data = setting ? setting->Data() : nullptr;
    return data ? data->Coin : 0;
}

void CoinView::OnEnable() {
    m_ShowCoin = PurseCoin();
    Show();
    if (Framework::EventBus* events = GameEntry::Event())
        events->Subscribe(CoinChangeEventArgs::EventId(),
                          Framework::EventHandler::Bind<&CoinView::OnCoinChange>(this));
}

void CoinView::OnDisable() {
    // A roll left running would end on the purse of its own start, after the counter came back showing
    // the purse of then.
    if (Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld())) tweens->Kill(*this);
    if (Framework::EventBus* events = GameEntry::Event())
        events->Unsubscribe(CoinChangeEventArgs::EventId(),
                            Framework::EventHandler::Bind<&CoinView::OnCoinChange>(this));
}

void CoinView::OnCoinChange(Framework::EventSender, const Framework::EventArgs& e) {
    if (!dynamic_cast<const CoinChangeEventArgs*>(&e)) return;
    Engine::TweenManager* tweens = Engine::TweenManager::Find(GetWorld());
    if (!tweens) {
        // Without tweens there is nothing to roll with: the new value shows at once.
        m_ShowCoin = PurseCoin();
        Show();
        return;
    }
    // Rolls that overlap all write the value; the last one started ends on the purse.
    tweens
        ->To<int>(
            *this, [this] { return m_ShowCoin; },
            [this](int coin) {
                m_ShowCoin = coin;
                Show();
            },
            PurseCoin(), RollSeconds)
        .SetEase(Engine::Ease::Linear);
}

void CoinView::Show() {
    if (m_Text) m_Text->SetText(std::to_string(m_ShowCoin));
}

}  // namespace GameMain
