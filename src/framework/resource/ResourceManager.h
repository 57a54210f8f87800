// Loads asset files for the game: requests complete on a later frame, on the main thread, highest priority
// first, through the caller's callbacks. Also keeps parsed JSON assets (templates, scenes) for synchronous
// use. Owned by the game's service registry; main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "framework/resource/AssetRoot.h"
#include "framework/resource/UserData.h"

namespace Framework {

class ResourceManager {
public:
    // bytes: the whole file, valid only during the call.
    using LoadAssetSuccess =
        std::function<void(std::string_view assetPath, std::string_view bytes, UserData userData)>;
    // message names the asset path and what went wrong.
    using LoadAssetFailure =
        std::function<void(std::string_view assetPath, std::string_view message, UserData userData)>;

    static constexpr int DefaultLoadsPerFrame = 16;

    explicit ResourceManager(AssetRoot root = AssetRoot::FindDefault());

    const AssetRoot& Root() const { return m_Root; }
    void SetRoot(AssetRoot root);

    // onComplete runs in a later Update. A missing asset root is logged as an error; the callback still
    // runs, and every load then fails naming its path.
    void InitResources(std::function<void()> onComplete);

    // Reads assetPath in a later Update and answers through exactly one of the callbacks (either may be
    // empty). Requests of higher priority are served first, equal ones in the order asked; one Update
    // serves requests of one priority only, the lower ones wait for a later frame.
    void LoadAsset(std::string assetPath, int priority, LoadAssetSuccess onSuccess,
                   LoadAssetFailure onFailure, UserData userData = {});
    // How many requests one Update serves (at least 1); the rest wait for the next frames.
    void SetLoadsPerFrame(int count);
    std::size_t PendingCount() const { return m_Pending.size(); }

    // Once per frame: finishes resource initialisation and serves waiting requests. Requests made by the
    // callbacks wait for the next Update.
    void Update();

    // The whole file now. False with error naming the path when it cannot be read.
    bool ReadAssetNow(std::string_view assetPath, std::string& bytes, std::string& error) const;
    // The asset parsed as JSON (comments allowed), read once and kept until ClearJsonCache(). None, with
    // error naming the path and the fault, when it cannot be read or parsed.
    const nlohmann::json* LoadJsonNow(std::string_view assetPath, std::string& error);
    void ClearJsonCache() { m_JsonCache.clear(); }

private:
    struct Request {
        std::string AssetPath;
        int Priority = 0;
        LoadAssetSuccess OnSuccess;
        LoadAssetFailure OnFailure;
        UserData Data;
    };

    void CompleteInit();
    void Serve(const Request& request);

    AssetRoot m_Root;
    int m_LoadsPerFrame = DefaultLoadsPerFrame;
    std::vector<std::function<void()>> m_InitCallbacks;
    std::vector<Request> m_Pending;  // highest priority first, then oldest first
    std::vector<Request> m_Serving;  // this frame's batch, kept apart so callbacks may ask for more
    std::map<std::string, nlohmann::json, std::less<>> m_JsonCache;
};

}  // namespace Framework
