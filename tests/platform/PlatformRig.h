// The platform tests' fixtures: a music service that records what it is asked, a back-end that records its
// calls without answering any reward, and a World whose GameEntry reaches that music.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "game/platform/IPlatform.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ISoundService.h"

namespace PinfallTest {

class MusicLog final : public GameMain::ISoundService {
public:
    std::vector<std::string> Calls;

    std::optional<int> PlayMusic(int) override {
        Calls.emplace_back("Play");
        return 1;
    }
    void StopMusic() override { Calls.emplace_back("Stop"); }
    void PauseMusic() override { Calls.emplace_back("Pause"); }
    void ResumeMusic() override { Calls.emplace_back("Resume"); }
};

// Records the calls it gets in *Calls; a reward only comes when the test sends it.
class RecordingPlatform final : public GameMain::IPlatform {
public:
    explicit RecordingPlatform(std::vector<std::string>* calls, bool bannerUp = true)
        : m_Calls(calls), m_BannerUp(bannerUp) {}

    void Init() override { m_Calls->emplace_back("Init"); }
    void ShowRewardAd(const std::string& tag) override { m_Calls->push_back("ShowRewardAd(" + tag + ")"); }
    bool CanShowRewardAd() override { return false; }
    void ShowInteractionAd() override { m_Calls->emplace_back("ShowInteractionAd"); }
    bool BannerAdIsShow() override { return m_BannerUp; }
    void ShowBannerAd() override { m_Calls->emplace_back("ShowBannerAd"); }
    void OnPressEscape() override { m_Calls->emplace_back("OnPressEscape"); }
    void TrackEvent(std::string_view, const GameMain::EventProperties&) override {}

private:
    std::vector<std::string>* m_Calls;
    bool m_BannerUp;
};

class PlatformRig {
public:
    Engine::World World;
    MusicLog Music;

    PlatformRig() {
        GameMain::GameEntry::Services services;
        services.Sound = &Music;
        GameMain::GameEntry::Collect(services);
    }
    ~PlatformRig() {
        World.Clear();
        GameMain::GameEntry::Clear();
    }
    PlatformRig(const PlatformRig&) = delete;
    PlatformRig& operator=(const PlatformRig&) = delete;

    // The component on its object "Platform", made with these constructor arguments, pausing Music.
    template <class... Args>
    GameMain::PlatformComponent& AddPlatform(Args&&... args) {
        auto& platform = World.CreateObject(std::string(GameMain::PlatformComponent::ObjectName))
                             .AddComponent<GameMain::PlatformComponent>(std::forward<Args>(args)...);
        platform.SetMusic(&Music);
        return platform;
    }
    // The host's reward message, delivered as a back-end would deliver it.
    void SendReward(std::string_view tag) {
        GameMain::HostMessages::Send(World, GameMain::PlatformObjectName, GameMain::RewardAdSuccessMessage,
                                     tag);
    }
};

}  // namespace PinfallTest
