#include "game/platform/PlatformComponent.h"

#include <fmt/format.h>

#include "game/platform/PlatformEditor.h"

namespace GameMain {
namespace {

constexpr std::string_view RefreshBannerAdKey = "RefreshBannerAd";
constexpr std::size_t ScratchPairs = 4;

std::string KeyText(const EventValue& key) {
    return std::visit([](const auto& held) { return fmt::format("{0}", held); }, key);
}

}  // namespace

PlatformComponent::PlatformComponent() : PlatformComponent(std::make_unique<PlatformEditor>()) {}

PlatformComponent::PlatformComponent(std::unique_ptr<IPlatform> platform) : m_Platform(std::move(platform)) {}

void PlatformComponent::OnCreate() {
    m_EventProperties.reserve(ScratchPairs);
    m_Platform->Init();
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
