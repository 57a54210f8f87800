/*
 * Loads scene files into the World, unloads them again and tracks each request as an entry in
 * m_Scenes. LoadScene adds the entry and queues the file read; the answer arrives in OnFileRead,
 * which builds the objects, or in OnFileFailed, which reports the fault and drops the entry.
 * UnloadScene marks the entry, and Update removes it once the World has no root object left with
 * its id. Results are announced on the event bus. Callers name a scene by asset path, while
 * callbacks and World objects are tied to it by scene id.
 */
#include "framework/scene/SceneManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/UnloadSceneSuccessEventArgs.h"

namespace Framework {

namespace {

constexpr std::string_view AssetPrefix = "Assets/";
constexpr std::string_view TemplateFolder = "Assets/GameMain/";
constexpr std::string_view TemplateExtension = ".json";

// The scene of assetPath in a list of scenes, const or not; none when there is none.
template <class Scenes>
auto* FindIn(Scenes& scenes, std::string_view assetPath) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& s) { return s.AssetPath == assetPath; });
    return it == scenes.end() ? nullptr : &*it;
}

}  // namespace

SceneManager::SceneManager(Engine::World& world, const Engine::TypeRegistry& types, ResourceManager& resource,
                           EventBus& event)
    : m_World(world),
      m_Resource(resource),
      m_Event(event),
      m_Loader(world, types, [&resource](std::string_view name) -> const Engine::Json& {
          const std::string path = TemplateAssetPath(name);
          std::string error;
          const Engine::Json* json = resource.LoadJsonNow(path, error);
          // The loader expects a reference, so a missing or bad template is reported by throwing;
          // the catch blocks in Build and TryInstantiate turn it into an error text.
          if (!json) throw std::runtime_error(error);
          return *json;
      }) {}

SceneManager::~SceneManager() = default;

// "Entities/Ball" becomes "Assets/GameMain/Entities/Ball.json"; a name that already starts with
// "Assets/" is returned unchanged, without an added extension.
std::string SceneManager::TemplateAssetPath(std::string_view templateName) {
    if (templateName.starts_with(AssetPrefix)) return std::string(templateName);
    std::string path(TemplateFolder);
    path += templateName;
    path += TemplateExtension;
    return path;
}

// One entry per asset path: a scene that is loading, loaded or still unloading is refused with a
// warning, so a reload must wait until the unload has finished. True means the request was queued,
// and the outcome comes later as an event.
bool SceneManager::LoadScene(std::string_view sceneAssetName, int priority, UserData userData) {
    if (const Scene* scene = Find(sceneAssetName)) {
        const char* why = scene->Now == State::Loaded    ? "is already loaded"
                          : scene->Now == State::Loading ? "is being loaded"
                                                         : "is being unloaded";
        Engine::Log::Warning("Scene asset '{0}' {1}.", sceneAssetName, why);
        return false;
    }
    const int sceneId = m_NextSceneId++;
    // The entry exists before the read is queued, so the scene counts as loading at once and the
    // answer can find it by id.
    m_Scenes.push_back(Scene{std::string(sceneAssetName), State::Loading, sceneId, true, userData, {},
                             std::chrono::steady_clock::now()});
    // The resource manager may hold these callbacks longer than this object lives. The weak
    // pointer expires with m_Alive, and it is tested before this is used.
    std::weak_ptr<char> alive = m_Alive;
    m_Resource.LoadAsset(
        std::string(sceneAssetName), priority,
        [this, alive, sceneId](std::string_view, std::string_view bytes, UserData) {
            if (!alive.expired()) OnFileRead(sceneId, bytes);
        },
        [this, alive, sceneId](std::string_view, std::string_view message, UserData) {
            if (!alive.expired()) OnFileFailed(sceneId, message);
        });
    return true;
}

// Works on a loading scene as well as a loaded one. The entry stays, marked as unloading, until
// Update or the file's answer finishes the job, so true does not mean the objects are gone.
bool SceneManager::UnloadScene(std::string_view sceneAssetName, UserData userData) {
    Scene* scene = Find(sceneAssetName);
    if (!scene || scene->Now == State::Unloading) {
        Engine::Log::Warning("Scene asset '{0}' {1}.", sceneAssetName,
                             scene ? "is being unloaded" : "is not loaded");
        return false;
    }
    // Tested before the state is overwritten. A scene still loading is not destroyed here: either
    // its file has not arrived, or Build is running and a hook made this call, and then Update
    // destroys the objects.
    if (scene->Now == State::Loaded) m_World.DestroyScene(scene->SceneId);
    scene->Now = State::Unloading;
    scene->UnloadData = userData;
    return true;
}

bool SceneManager::SceneIsLoading(std::string_view sceneAssetName) const {
    const Scene* scene = Find(sceneAssetName);
    return scene && scene->Now == State::Loading;
}

bool SceneManager::SceneIsLoaded(std::string_view sceneAssetName) const {
    const Scene* scene = Find(sceneAssetName);
    return scene && scene->Now == State::Loaded;
}

bool SceneManager::SceneIsUnloading(std::string_view sceneAssetName) const {
    const Scene* scene = Find(sceneAssetName);
    return scene && scene->Now == State::Unloading;
}

std::vector<std::string> SceneManager::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    for (const Scene& scene : m_Scenes)
        if (scene.Now == State::Loaded) names.push_back(scene.AssetPath);
    return names;
}

// Returns 0 when the path has no entry. A scene that is loading or unloading has an id too, so a
// nonzero result does not mean it is loaded.
int SceneManager::GetSceneId(std::string_view sceneAssetName) const {
    const Scene* scene = Find(sceneAssetName);
    return scene ? scene->SceneId : 0;
}

Engine::SceneObject* SceneManager::Instantiate(std::string_view templateName, Engine::Transform* parent,
                                               Engine::Vec3 position, Engine::Quat rotation, int sceneId) {
    std::string error;
    Engine::SceneObject* object = TryInstantiate(templateName, parent, position, rotation, error, sceneId);
    if (!object) Engine::Log::Error("Can not instantiate template '{0}': {1}", templateName, error);
    return object;
}

Engine::SceneObject* SceneManager::TryInstantiate(std::string_view templateName, Engine::Transform* parent,
                                                  Engine::Vec3 position, Engine::Quat rotation,
                                                  std::string& error, int sceneId) {
    // Scene id 0 means "not given": the new object then joins its parent's scene and goes away
    // with it. Without a parent the 0 is passed on to the loader.
    if (sceneId == 0 && parent) sceneId = parent->Owner().SceneId();
    try {
        return &m_Loader.Instantiate(templateName, parent, position, rotation, sceneId);
    } catch (const std::exception& fault) {
        error = fault.what();
        return nullptr;
    }
}

void SceneManager::Update() {
    for (size_t i = 0; i < m_Scenes.size();) {
        Scene& scene = m_Scenes[i];
        // While the file is pending the entry must stay, because the read's answer still needs it
        // to send the cancellation events.
        if (scene.Now != State::Unloading || scene.FilePending) {
            ++i;
            continue;
        }
        // Again each frame, for objects spawned into the scene after the unload was asked for.
        m_World.DestroyScene(scene.SceneId);
        if (HasObjectsLeft(scene.SceneId)) {
            ++i;
            continue;
        }
        m_Event.Fire(nullptr, UnloadSceneSuccessEventArgs::Create(scene.AssetPath, scene.UnloadData));
        // The next entry slides into position i, so i is not advanced here.
        m_Scenes.erase(m_Scenes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Takes the id instead of a pointer because m_Scenes is a vector, and adding a scene can move its
// entries.
void SceneManager::OnFileRead(int sceneId, std::string_view bytes) {
    Scene* scene = FindById(sceneId);
    if (!scene) return;
    scene->FilePending = false;
    // Unloaded while the file was being read: nothing was built, so the bytes are ignored.
    if (scene->Now == State::Unloading) return FinishCancelledLoad(*scene);
    // Component hooks run while the scene goes live and may ask for more scenes: find it again after.
    const std::string assetPath = scene->AssetPath;
    std::string error;
    // If a hook asked for an unload before the build failed, OnFileFailed sees the unloading state
    // and reports a cancelled load.
    if (!Build(assetPath, sceneId, bytes, error)) return OnFileFailed(sceneId, error);
    // An unload requested by a hook only marks the entry, so it is still there. The success event
    // goes out in that case too, and the unload event follows from Update.
    scene = FindById(sceneId);
    if (scene->Now == State::Loading) scene->Now = State::Loaded;  // else a hook already unloaded it
    m_Event.Fire(nullptr, LoadSceneSuccessEventArgs::Create(scene->AssetPath, scene->LoadData));
}

void SceneManager::OnFileFailed(int sceneId, std::string_view message) {
    Scene* scene = FindById(sceneId);
    if (!scene) return;
    scene->FilePending = false;
    if (scene->Now == State::Unloading) return FinishCancelledLoad(*scene);
    Engine::Log::Error("Can not load scene '{0}': {1}", scene->AssetPath, message);
    m_Event.Fire(nullptr, LoadSceneFailureEventArgs::Create(scene->AssetPath, message, scene->LoadData));
    // Dropping the entry lets the same path be requested again.
    Forget(sceneId);
}

// Parses the file and creates its objects under sceneId. Exceptions derived from std::exception
// from the parser, the template lookup or a hook end here as false with their text in error.
bool SceneManager::Build(const std::string& assetPath, int sceneId, std::string_view bytes,
                         std::string& error) {
    try {
        using Clock = std::chrono::steady_clock;
        // Copied out now, since hooks run by the loader may add scenes and move the entry. If the
        // request was made at 0 ms, the build starts at 30, parsing ends at 32 and building at 40,
        // the log shows 40 ready, 30 read, 2 parsed and 8 built.
        const Clock::time_point requested = FindById(sceneId)->Requested, start = Clock::now();
        const Engine::Json file = Engine::SceneLoader::Parse(bytes, assetPath);
        const Clock::time_point parsed = Clock::now();
        m_Loader.LoadScene(file, assetPath, sceneId);
        const Clock::time_point built = Clock::now();
        const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        Engine::Log::Debug("Scene '{0}' ready {1:.1f} ms after it was asked for: file read {2:.1f} ms later, "
                           "parsed in {3:.1f} ms, built in {4:.1f} ms.",
                           assetPath, ms(built - requested), ms(start - requested),
                           ms(parsed - start), ms(built - parsed));
        return true;
    } catch (const std::exception& fault) {
        // The loader leaves nothing behind; this catches what a component's hook made live before it threw.
        m_World.DestroyScene(sceneId);
        error = fault.what();
        return false;
    }
}

// Ends a load that was unloaded before it completed. Two events go out, first the failure with the
// load's note and then the unload success with the unload's note, so both requesters get an
// answer.
void SceneManager::FinishCancelledLoad(Scene& scene) {
    Engine::Log::Info("Scene asset '{0}' was unloaded before it finished loading.", scene.AssetPath);
    m_Event.Fire(nullptr,
                 LoadSceneFailureEventArgs::Create(
                     scene.AssetPath, "The scene was unloaded before it finished loading.", scene.LoadData));
    m_Event.Fire(nullptr, UnloadSceneSuccessEventArgs::Create(scene.AssetPath, scene.UnloadData));
    Forget(scene.SceneId);
}

// Looks at root objects only; a child that carries this id under another scene's root does not
// count.
bool SceneManager::HasObjectsLeft(int sceneId) const {
    const auto& roots = m_World.Roots();
    return std::any_of(roots.begin(), roots.end(),
                       [sceneId](auto& root) { return root->SceneId() == sceneId; });
}

SceneManager::Scene* SceneManager::Find(std::string_view assetPath) {
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(),
                           [&](const Scene& s) { return s.AssetPath == assetPath; });
    return it == m_Scenes.end() ? nullptr : &*it;
}

const SceneManager::Scene* SceneManager::Find(std::string_view assetPath) const {
    // The const_cast only shares the search; the non-const Find changes nothing, and the result is
    // const again.
    return const_cast<SceneManager*>(this)->Find(assetPath);
}

SceneManager::Scene* SceneManager::FindById(int sceneId) {
    auto it =
        std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](const Scene& s) { return s.SceneId == sceneId; });
    return it == m_Scenes.end() ? nullptr : &*it;
}

// Erasing shifts later entries, so Scene pointers and references held by a caller are no longer
// valid afterwards.
void SceneManager::Forget(int sceneId) {
    std::erase_if(m_Scenes, [sceneId](const Scene& s) { return s.SceneId == sceneId; });
}

}  // namespace Framework
