/*
 * Loads animation assets through one replaceable source and keeps the parsed controllers and clips
 * by path. A load looks in its cache first and then goes through ReadOrError, which fetches the
 * JSON and turns a reading fault into false and an error text. Only successes are kept, so a path
 * that failed is read again on the next request.
 */
#include "engine/anim/animator/AnimationAssets.h"

#include <map>
#include <vector>

#include "engine/Log.h"

namespace Engine {

namespace {

// The transparent std::less<> lets find take a string_view without building a string first.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

struct Store {
    AnimationAssets::Source Source;
    Cache<AnimatorController> Controllers;
    Cache<AnimationClip> Clips;
};

// Built on first use, so a call made during static initialisation still finds a constructed store.
Store& TheStore() {
    static Store store;
    return store;
}

bool ReadOrError(std::string_view path, const AnimationAssets::Reader& read, std::string& error) {
    Store& store = TheStore();
    if (!store.Source) {
        error = "no animation asset source is set";
        return false;
    }
    const Json* json = store.Source(path, error);
    if (!json) return false;
    // The context's lookup yields null for every name, and whatever is deferred into this list is
    // dropped on return, so a reader must not rely on references being resolved later.
    std::vector<DeferredResolve> unused;
    const FieldContext context(
        std::string(path), "", [](std::string_view) { return nullptr; }, unused);
    // Only SceneFileError becomes a false result; other exceptions pass on to the caller.
    try {
        read(*json, context);
    } catch (const SceneFileError& e) {
        error = e.what();
        return false;
    }
    return true;
}

void WarnNotLoaded(std::string_view path, const std::string& error) {
    Log::Warning("Animation asset '{0}' not loaded: {1}", path, error);
}

}  // namespace

void AnimationAssets::SetSource(Source source) {
    Clear();
    TheStore().Source = std::move(source);
}

void AnimationAssets::Clear() {
    TheStore().Controllers.clear();
    TheStore().Clips.clear();
}

std::shared_ptr<const AnimatorController> AnimationAssets::LoadController(std::string_view assetPath) {
    auto& controllers = TheStore().Controllers;
    if (auto it = controllers.find(assetPath); it != controllers.end()) return it->second;
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
    // Clips go through the LoadClip that does not warn, so their fault reaches the controller's
    // reader as text. A clip loaded here stays cached even if the controller then fails.
    auto read = [&](const Json& j, const FieldContext& ctx) {
        controller = AnimatorController::Read(
            j, ctx, [](std::string_view path, std::string& e) { return LoadClip(path, e); });
    };
    if (!ReadOrError(assetPath, read, error)) {
        WarnNotLoaded(assetPath, error);
        return nullptr;
    }
    controllers.emplace(std::string(assetPath), controller);
    return controller;
}

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(std::string_view assetPath) {
    std::string error;
    auto clip = LoadClip(assetPath, error);
    if (!clip) WarnNotLoaded(assetPath, error);
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(std::string_view assetPath,
                                                               std::string& error) {
    auto& clips = TheStore().Clips;
    if (auto it = clips.find(assetPath); it != clips.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    auto read = [&](const Json& j, const FieldContext& ctx) { clip = AnimationClip::Read(j, ctx); };
    if (!ReadOrError(assetPath, read, error)) return nullptr;
    clips.emplace(std::string(assetPath), clip);
    return clip;
}

bool AnimationAssets::Read(std::string_view assetPath, const Reader& read) {
    std::string error;
    if (ReadOrError(assetPath, read, error)) return true;
    WarnNotLoaded(assetPath, error);
    return false;
}

}  // namespace Engine
