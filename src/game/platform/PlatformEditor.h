// The desktop back-end: grants every rewarded video at once, has no banner, hands the back key (Escape)
// back to the game's own screens and writes analytics events to the log as one line each. Owned by the
// PlatformComponent.
#pragma once

#include <string>

#include "game/platform/IPlatform.h"

namespace GameMain {

class PlatformEditor final : public IPlatform {
public:
    // sendMessage delivers the host's messages at once; with none, rewards are never delivered.
    explicit PlatformEditor(MessageSender sendMessage = {}) : m_SendMessage(std::move(sendMessage)) {}

    void Init() override;
    // Sends the reward message for the tag to "Platform": the reward arrives before this returns.
    void ShowRewardAd(const std::string& tag) override;
    bool CanShowRewardAd() override { return true; }
    void ShowInteractionAd() override {}
    bool BannerAdIsShow() override { return false; }
    void ShowBannerAd() override {}
    // There is no host to decide what back means: sends "OnBackPressed" to "Platform" at once, where the
    // forms take it.
    void OnPressEscape() override;
    // Logs "EventName:<name>, <key>:<value>, ..." at info level, with the trailing comma and blank.
    void TrackEvent(std::string_view eventName, const EventProperties& properties) override;

private:
    static constexpr std::size_t BuilderCapacity = 100;

    MessageSender m_SendMessage;
    std::string m_TrackEventStringBuilder;
};

}  // namespace GameMain
