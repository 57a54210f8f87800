// The desktop back-end: grants every rewarded video at once, has no banner and writes analytics events to
// the log as one line each. Owned by the PlatformComponent.
#pragma once

#include <functional>
#include <string>

#include "game/platform/IPlatform.h"

namespace GameMain {

class PlatformEditor final : public IPlatform {
public:
    // Delivers the reward message for a tag, as the host would, to the object named "Platform".
    using RewardMessage = std::function<void(const std::string& tag)>;

    explicit PlatformEditor(RewardMessage deliverReward = {}) : m_DeliverReward(std::move(deliverReward)) {}

    void Init() override;
    // The reward arrives before this returns.
    void ShowRewardAd(const std::string& tag) override;
    bool CanShowRewardAd() override { return true; }
    void ShowInteractionAd() override {}
    bool BannerAdIsShow() override { return false; }
    void ShowBannerAd() override {}
    void OnPressEscape() override {}
    // Logs "EventName:<name>, <key>:<value>, ..." at info level, with the trailing comma and blank.
    void TrackEvent(std::string_view eventName, const EventProperties& properties) override;

private:
    static constexpr std::size_t BuilderCapacity = 100;

    RewardMessage m_DeliverReward;
    std::string m_TrackEventStringBuilder;
};

}  // namespace GameMain
