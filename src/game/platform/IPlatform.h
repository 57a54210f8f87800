// The back-end behind the platform component: the host's advertisements, its back key and the analytics
// service. One per platform (the phone's host activity, the desktop); owned by the PlatformComponent.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace GameMain {

// Analytics values are whole numbers or text.
using EventValue = std::variant<int, std::string>;
// Key/value pairs of one analytics event, in the order they were added.
using EventProperties = std::vector<std::pair<std::string, EventValue>>;

// How a back-end speaks for the host: a message by name (a method and one text argument) to the root object
// objectName (see HostMessages).
using MessageSender =
    std::function<void(std::string_view objectName, std::string_view method, std::string_view argument)>;

// The object the host addresses, and the message it sends there when a rewarded video pays out.
inline constexpr std::string_view PlatformObjectName = "Platform";
inline constexpr std::string_view RewardAdSuccessMessage = "OnRewardAdSuccessCallBack";
// What a host that leaves the back key to the game sends there when the key is pressed (no argument).
inline constexpr std::string_view BackPressedMessage = "OnBackPressed";

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // Connects to the host and starts the analytics service.
    virtual void Init() = 0;
    // Starts a rewarded video for the placement tag; the reward, if earned, comes back as a message.
    virtual void ShowRewardAd(const std::string& tag) = 0;
    virtual bool CanShowRewardAd() = 0;
    virtual void ShowInteractionAd() = 0;
    virtual bool BannerAdIsShow() = 0;
    // Shows the banner, or shows it again.
    virtual void ShowBannerAd() = 0;
    // The player pressed the device's back key; the host decides what it means.
    virtual void OnPressEscape() = 0;
    // Reports one event; properties are read before the call returns.
    virtual void TrackEvent(std::string_view eventName, const EventProperties& properties) = 0;
};

}  // namespace GameMain
