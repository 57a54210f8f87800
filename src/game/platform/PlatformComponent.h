// The game's one door to the host platform: banner and rewarded advertisements and analytics events, over
// an IPlatform back-end it owns (the desktop back-end unless another is given). Lives on the persistent
// object named "Platform" and is reached as GameEntry::Platform().
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/Component.h"
#include "game/platform/IPlatform.h"

namespace GameMain {

class PlatformComponent final : public Engine::Component {
public:
    static constexpr std::string_view ObjectName = "Platform";
    static constexpr double BannerRefreshSeconds = 60;

    PlatformComponent();
    explicit PlatformComponent(std::unique_ptr<IPlatform> platform);

    bool CanShowRewardAd() { return m_Platform->CanShowRewardAd(); }
    void ShowInteractionAd() { m_Platform->ShowInteractionAd(); }
    bool BannerAdIsShow() { return m_Platform->BannerAdIsShow(); }
    void ShowBannerAd() { m_Platform->ShowBannerAd(); }
    // Replaces any scheduled refresh with one every 60 s, the first in 60 s.
    void RepeateRefreshBannerAd();
    // Shows the banner again when it is up.
    void RefreshBannerAd();

    // The caller's pairs, unchanged.
    void TrackEvent(std::string_view eventName, const EventProperties& properties);
    // One, two or three pairs, in the order given, through a scratch list reused by every call.
    void TrackEvent(std::string_view eventName, std::string_view key, EventValue value);
    void TrackEvent(std::string_view eventName, std::string_view key1, EventValue value1,
                    std::string_view key2, EventValue value2);
    void TrackEvent(std::string_view eventName, std::string_view key1, EventValue value1,
                    std::string_view key2, EventValue value2, std::string_view key3, EventValue value3);
    // eventParams alternates key, value; a key is taken as its text.
    void TrackEvent(std::string_view eventName, std::span<const EventValue> eventParams);

    std::string_view TypeName() const override { return "PlatformComponent"; }

protected:
    void OnCreate() override;

private:
    void AddProperty(std::string_view key, EventValue value);
    void TrackScratch(std::string_view eventName);

    std::unique_ptr<IPlatform> m_Platform;
    EventProperties m_EventProperties;
};

}  // namespace GameMain
