/*
 * Queues asset requests and answers them from Update, a limited batch at a time, while
 * ReadAssetNow and LoadJsonNow answer at once. Both ways read through ReadAssetNow, which resolves
 * the path against the current root. m_Pending is kept sorted on insertion, so Update can take its
 * batch from the front. Parsed JSON stays in a cache that belongs to the current root.
 */
#include "framework/resource/ResourceManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/JsonText.h"
#include "engine/Log.h"

namespace Framework {

ResourceManager::ResourceManager(AssetRoot root) : m_Root(std::move(root)) {}

// Cached JSON came from the old root, so it is dropped, and pointers returned by LoadJsonNow
// become invalid. Requests still waiting are read from the new root, because paths are resolved
// when served.
void ResourceManager::SetRoot(AssetRoot root) {
    m_Root = std::move(root);
    m_JsonCache.clear();
}

void ResourceManager::InitResources(std::function<void()> onComplete) {
    m_InitCallbacks.push_back(std::move(onComplete));
}

void ResourceManager::LoadAsset(std::string assetPath, int priority, LoadAssetSuccess onSuccess,
                                LoadAssetFailure onFailure, UserData userData) {
    // After every request of the same or higher priority: equal priorities keep their order.
    auto place = std::upper_bound(m_Pending.begin(), m_Pending.end(), priority,
                                  [](int value, const Request& request) { return value > request.Priority; });
    m_Pending.insert(
        place, Request{std::move(assetPath), priority, std::move(onSuccess), std::move(onFailure), userData});
}

void ResourceManager::SetLoadsPerFrame(int count) {
    // A count of 0 would leave the queue waiting forever, and a negative one would put the batch
    // end before its beginning.
    m_LoadsPerFrame = std::max(count, 1);
}

void ResourceManager::Update() {
    // Runs before the queue is looked at, so a load requested by an init callback can be served in
    // this same Update.
    if (!m_InitCallbacks.empty()) CompleteInit();
    if (m_Pending.empty()) return;

    // One priority a frame: what shows first (forms) is not held up by decoding what can come a frame
    // later (sounds, then music).
    const int priority = m_Pending.front().Priority;
    const auto sameEnd = std::find_if(m_Pending.begin(), m_Pending.end(),
                                      [priority](const Request& r) { return r.Priority != priority; });
    // Twenty requests of one priority with a limit of 16 are served as 16 now and 4 in the next
    // Update; three of them followed by a lower priority make a batch of three.
    const auto batchEnd = m_Pending.begin() + std::min<std::ptrdiff_t>(m_LoadsPerFrame, sameEnd - m_Pending.begin());
    m_Serving.assign(std::make_move_iterator(m_Pending.begin()), std::make_move_iterator(batchEnd));
    // The moved-from entries go before any callback runs, since a callback may insert into
    // m_Pending and invalidate its iterators.
    m_Pending.erase(m_Pending.begin(), batchEnd);
    for (const Request& request : m_Serving) Serve(request);
    m_Serving.clear();
}

void ResourceManager::CompleteInit() {
    if (!m_Root.Exists()) Engine::Log::Error("Asset root '{0}' does not exist.", m_Root.Directory().string());
    Engine::Log::Debug("Assets from '{0}'.", m_Root.Directory().string());
    // Callbacks may ask for another initialisation; that one completes next frame.
    std::vector<std::function<void()>> callbacks = std::exchange(m_InitCallbacks, {});
    for (auto& callback : callbacks) {
        if (callback) callback();
    }
}

void ResourceManager::Serve(const Request& request) {
    std::string bytes;
    std::string error;
    if (ReadAssetNow(request.AssetPath, bytes, error)) {
        if (request.OnSuccess) request.OnSuccess(request.AssetPath, bytes, request.Data);
    } else {
        if (request.OnFailure) request.OnFailure(request.AssetPath, error, request.Data);
    }
}

bool ResourceManager::ReadAssetNow(std::string_view assetPath, std::string& bytes, std::string& error) const {
    const std::optional<std::filesystem::path> file = m_Root.Resolve(assetPath, error);
    if (!file) return false;
    std::error_code status;
    // The error_code overload reports trouble as false instead of throwing; directories are turned
    // away here too.
    if (!std::filesystem::is_regular_file(*file, status)) {
        error = fmt::format("Can not load asset '{0}': '{1}' does not exist.", assetPath, file->string());
        return false;
    }
    std::ifstream stream(*file, std::ios::binary);
    if (stream) bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (!stream || stream.bad()) {
        error = fmt::format("Can not read asset '{0}' from '{1}': {2}.", assetPath, file->string(),
                            std::strerror(errno));
        return false;
    }
    return true;
}

// The key is the path as given, so "Assets/a.json" and "a.json" are cached separately. Failures
// are not cached, so the next call reads the file again.
const nlohmann::json* ResourceManager::LoadJsonNow(std::string_view assetPath, std::string& error) {
    if (auto cached = m_JsonCache.find(assetPath); cached != m_JsonCache.end()) return &cached->second;
    std::string text;
    if (!ReadAssetNow(assetPath, text, error)) return nullptr;
    try {
        nlohmann::json parsed = Engine::JsonText::Parse(text, /*allowComments=*/true);
        // Map nodes do not move, so the returned pointer survives later insertions and lasts until
        // the cache is cleared.
        return &m_JsonCache.emplace(std::string(assetPath), std::move(parsed)).first->second;
    } catch (const nlohmann::json::exception& fault) {  // also a number no double holds (1e400)
        error = fmt::format("Asset '{0}' is not valid JSON: {1}", assetPath, fault.what());
        return nullptr;
    }
}

}  // namespace Framework
