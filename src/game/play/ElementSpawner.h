// Spawns the element templates that interactions ask for (lava and water turning into stone, say): the
// template is read through the resource manager, then placed 0.1 to 0.4 s later in its target's place.
// Owned by the level procedure; its waits run on GameEntry's procedure host. A run that ends (EndRun)
// drops every spawn still loading or waiting, so nothing appears after the level was left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/resource/ResourceManager.h"
#include "framework/resource/UserData.h"
#include "game/play/NewElementInfo.h"

namespace GameMain {

class ElementSpawner {
public:
    static constexpr float MinDelay = 0.1f;
    static constexpr float MaxDelay = 0.4f;

    ElementSpawner();

    // Spawns template elementName where newElementInfo says; the spawner takes the info and releases it.
    void ShowNewElement(std::string_view elementName, NewElementInfo& newElementInfo);
    // Drops the spawns still loading; the host's sequences (the waiting ones) are stopped by the caller.
    void EndRun() { ++m_Run; }

private:
    struct LoadAssetCallbacks {
        Framework::ResourceManager::LoadAssetSuccess Success;
        Framework::ResourceManager::LoadAssetFailure Failure;
    };
    // What rides with a load: the info and the run that asked for it.
    struct Request {
        const NewElementInfo* Info = nullptr;
        std::uint64_t Run = 0;
    };

    void LoadElementAssetSuccessCallback(std::string_view assetPath, Framework::UserData userData);
    void LoadElementAssetFailureCallback(std::string_view message, Framework::UserData userData);
    const NewElementInfo* TakeRequest(Framework::UserData userData);

    LoadAssetCallbacks m_LoadAssetCallbacks;
    std::uint64_t m_Run = 0;
};

}  // namespace GameMain
