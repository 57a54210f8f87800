/*
 * Passes the game's advertisement, analytics and back-key calls to a back-end and takes the host's
 * answers as messages. An answer arrives either inside the request itself, as on the desktop, or
 * through the queue that OnUpdate drains before it looks at the back key. A rewarded video is
 * followed by a request number, two flags and the time of asking; pausing, returning and the
 * reward message then move the flags. The TrackEvent overloads that take loose values build their
 * pairs in one shared scratch list, cleared at the start of each call.
 */
#include "game/platform/PlatformComponent.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"

#if PINFALL_PLATFORM_ANDROID
#include "game/platform/android/PlatformAndroid.h"
#else
#include "game/platform/PlatformEditor.h"
#endif

namespace GameMain {
namespace {

constexpr std::string_view RefreshBannerAdKey = "RefreshBannerAd";
constexpr std::size_t ScratchPairs = 4;

// Accepts either type a value can hold, so a numeric key 7 becomes the text "7".
std::string KeyText(const EventValue& key) {
    return std::visit([](const auto& held) { return fmt::format("{0}", held); }, key);
}

// The phone's host calls back on threads of its own; the desktop stand-in grants at once.
std::unique_ptr<IPlatform> MakeBuildPlatform(PlatformComponent& component) {
#if PINFALL_PLATFORM_ANDROID
    return std::make_unique<PlatformAndroid>(PlatformAndroid::InstalledHost(), component.PostForUpdate());
#else
    return std::make_unique<PlatformEditor>(component.SendNow());
#endif
}

}  // namespace

PlatformComponent::PlatformComponent() : PlatformComponent(MakeBuildPlatform) {}

PlatformComponent::PlatformComponent(std::unique_ptr<IPlatform> platform) : m_Platform(std::move(platform)) {}

// The factory gets this component while it is still being constructed: m_HostMessages already
// exists, but the members declared after m_Platform do not, so it should do no more than take a
// sender from it.
PlatformComponent::PlatformComponent(const PlatformFactory& makePlatform) : m_Platform(makePlatform(*this)) {}

// The returned sender holds a bare pointer to this component and must not be called after the
// component is gone.
MessageSender PlatformComponent::SendNow() {
    return [this](std::string_view objectName, std::string_view method, std::string_view argument) {
        HostMessages::Send(GetWorld(), objectName, method, argument);
    };
}

MessageSender PlatformComponent::PostForUpdate() {
    return [this](std::string_view objectName, std::string_view method, std::string_view argument) {
        m_HostMessages.Post(objectName, method, argument);
    };
}

void PlatformComponent::OnCreate() {
    m_EventProperties.reserve(ScratchPairs);
    m_Platform->Init();
}

void PlatformComponent::OnUpdate() {
    m_HostMessages.Deliver(GetWorld());
    if (m_Input && m_Input->BackPressed()) m_Platform->OnPressEscape();
}

PlatformComponent::RewardAdRequest PlatformComponent::ShowRewardAd(std::function<void()> successCallback,
                                                                   const std::string& tag) {
    if (m_Music) m_Music->PauseMusic();
    m_RewardAdSuccessCallBack = std::move(successCallback);
    // Raised before it is read, so the first request is 1 and 0 stays free to mean none.
    const RewardAdRequest request = ++m_RewardAdRequest;
    // The request state is set before the back-end is called: a desktop reward clears this flag
    // inside that call, and setting it afterwards would leave a paid request pending.
    m_RewardAdWaiting = true;
    m_RewardAdCovered = false;
    m_RewardAdAskedAt = GetTime().RealTime;
    m_Platform->ShowRewardAd(tag);  // the desktop pays before this returns
    return request;
}

bool PlatformComponent::IsRewardAdPending(RewardAdRequest request) const {
    if (!m_RewardAdWaiting || request == 0 || request != m_RewardAdRequest) return false;
    // Until the game is covered, the video has 3 s to appear: asked for at 10 s, the request is
    // pending at 12 s and no longer at 13 s. Once covered, elapsed time stops counting.
    return m_RewardAdCovered || GetTime().RealTime - m_RewardAdAskedAt < RewardAdShowSeconds;
}

void PlatformComponent::OnApplicationPause(bool paused) {
    if (paused)
        m_RewardAdCovered = true;
    else
        m_RewardAdWaiting = false;
}

void PlatformComponent::OnRewardAdSuccessCallBack(const std::string& tag) {
    m_RewardAdWaiting = false;
    if (m_Music) m_Music->ResumeMusic();
    Engine::Log::Info("RewardAdSuccessCallBack:{0}", tag);
    // Taken out before it runs: the action may ask for the next reward, which must stay pending.
    std::function<void()> action = std::exchange(m_RewardAdSuccessCallBack, nullptr);
    if (action) action();
}

bool PlatformComponent::OnHostMessage(std::string_view method, std::string_view argument) {
    // Other names, BackPressedMessage among them, are declined here, which leaves them to other
    // receivers on the same object.
    if (method != RewardAdSuccessMessage) return false;
    OnRewardAdSuccessCallBack(std::string(argument));
    return true;
}

void PlatformComponent::RepeateRefreshBannerAd() {
    CancelInvoke(RefreshBannerAdKey);
    InvokeRepeating(RefreshBannerAdKey, BannerRefreshSeconds, BannerRefreshSeconds,
                    [this] { RefreshBannerAd(); });
}

void PlatformComponent::RefreshBannerAd() {
    if (BannerAdIsShow()) ShowBannerAd();
}

void PlatformComponent::TrackEvent(std::string_view eventName, const EventProperties& properties) {
    m_Platform->TrackEvent(eventName, properties);
}

void PlatformComponent::TrackEvent(std::string_view eventName, std::string_view key, EventValue value) {
    m_EventProperties.clear();
    AddProperty(key, std::move(value));
    TrackScratch(eventName);
}

void PlatformComponent::TrackEvent(std::string_view eventName, std::string_view key1, EventValue value1,
                                   std::string_view key2, EventValue value2) {
    m_EventProperties.clear();
    AddProperty(key1, std::move(value1));
    AddProperty(key2, std::move(value2));
    TrackScratch(eventName);
}

void PlatformComponent::TrackEvent(std::string_view eventName, std::string_view key1, EventValue value1,
                                   std::string_view key2, EventValue value2, std::string_view key3,
                                   EventValue value3) {
    m_EventProperties.clear();
    AddProperty(key1, std::move(value1));
    AddProperty(key2, std::move(value2));
    AddProperty(key3, std::move(value3));
    TrackScratch(eventName);
}

void PlatformComponent::TrackEvent(std::string_view eventName, std::span<const EventValue> eventParams) {
    m_EventProperties.clear();
    // Steps through whole pairs: five values give (0, 1) and (2, 3), and the last one is dropped
    // for want of a partner. Writing i + 1 on the left also keeps an empty span from wrapping
    // size() - 1 around.
    for (std::size_t i = 0; i + 1 < eventParams.size(); i += 2)
        AddProperty(KeyText(eventParams[i]), eventParams[i + 1]);
    TrackScratch(eventName);
}

void PlatformComponent::AddProperty(std::string_view key, EventValue value) {
    m_EventProperties.emplace_back(std::string(key), std::move(value));
}

void PlatformComponent::TrackScratch(std::string_view eventName) {
    m_Platform->TrackEvent(eventName, m_EventProperties);
}

}  // namespace GameMain
