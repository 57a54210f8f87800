// The game's one door to the host platform: banner and rewarded advertisements, analytics events and the back
// key, over an IPlatform back-end it owns, and the receiver of the host's messages to "Platform". The
// back-end of a build is chosen when it is compiled: PlatformAndroid for Android (PINFALL_PLATFORM_ANDROID,
// set by the build when CMake targets Android), PlatformEditor everywhere else. Lives on the persistent
// object named "Platform" and is reached as GameEntry::Platform().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "game/platform/HostMessages.h"
#include "game/platform/IAdMusic.h"
#include "game/platform/IMessageReceiver.h"
#include "game/platform/IPlatform.h"

namespace Engine {
class Input;
}

namespace GameMain {

class PlatformComponent final : public Engine::Component, public IMessageReceiver {
public:
    static constexpr std::string_view ObjectName = PlatformObjectName;
    static constexpr double BannerRefreshSeconds = 60;
    // How long a requested video may take to cover the game before the request counts as failed.
    static constexpr double RewardAdShowSeconds = 3;

    // Makes a back-end that may reach the component by message (SendNow, PostForUpdate).
    using PlatformFactory = std::function<std::unique_ptr<IPlatform>(PlatformComponent&)>;

    // The back-end of this build.
    PlatformComponent();
    explicit PlatformComponent(std::unique_ptr<IPlatform> platform);
    explicit PlatformComponent(const PlatformFactory& makePlatform);

    // Host messages delivered before the call returns; main thread only.
    MessageSender SendNow();
    // Host messages queued from any thread and delivered in this component's next update.
    MessageSender PostForUpdate();

    // The input whose back key is passed to the host each frame; none (the default) passes none. Not owned;
    // it must outlive this component or be cleared first.
    void SetInput(const Engine::Input* input) { m_Input = input; }
    // The music a rewarded video pauses; none (the default) leaves the sound alone. Not owned, like the
    // input.
    void SetMusic(IAdMusic* music) { m_Music = music; }

    // Names one request for a rewarded video; 0 names none.
    using RewardAdRequest = std::uint64_t;

    // Pauses the music, keeps successCallback in place of any earlier one and asks for the video.
    RewardAdRequest ShowRewardAd(std::function<void()> successCallback, const std::string& tag);
    // The reward arrived: resumes the music, logs the tag and runs the kept action, if any, once.
    void OnRewardAdSuccessCallBack(const std::string& tag);
    // Whether that request still waits for its video: no reward yet, no later request in its place, the
    // player has not come back to the game from the video, and a video has come up (the game went to the
    // background) or may still come (RewardAdShowSeconds). A video closed unpaid, or one that never came,
    // sends nothing; the action is still kept, for a reward message on its way.
    bool IsRewardAdPending(RewardAdRequest request) const;
    // From the host: the game went to the background (a video covers it) or came back.
    void OnApplicationPause(bool paused);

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

    // "OnRewardAdSuccessCallBack" with the tag.
    bool OnHostMessage(std::string_view method, std::string_view argument) override;

    std::string_view TypeName() const override { return "PlatformComponent"; }

protected:
    void OnCreate() override;
    // Delivers the host's queued messages, then passes a back key pressed in this frame to the host.
    void OnUpdate() override;

private:
    void AddProperty(std::string_view key, EventValue value);
    void TrackScratch(std::string_view eventName);

    HostMessages m_HostMessages;  // before the back-end, which may post into it until it is gone
    std::unique_ptr<IPlatform> m_Platform;
    std::function<void()> m_RewardAdSuccessCallBack;
    RewardAdRequest m_RewardAdRequest = 0;  // the last one made
    bool m_RewardAdWaiting = false;
    bool m_RewardAdCovered = false;  // the game went to the background since the last request
    double m_RewardAdAskedAt = 0;    // real time of the last request
    EventProperties m_EventProperties;
    const Engine::Input* m_Input = nullptr;
    IAdMusic* m_Music = nullptr;
};

}  // namespace GameMain
