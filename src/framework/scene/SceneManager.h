// The scene manager: loads scene files additively into the World (read on a later frame through the resource
// manager, built all or nothing, one scene id each) and unloads them again, publishing the outcome on the
// event bus. Also spawns object templates at run time. Owned by the game's service registry; main thread
// only.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/SceneLoader.h"
#include "framework/resource/UserData.h"

namespace Framework {

class EventBus;
class ResourceManager;

class SceneManager {
public:
    // Every reference must outlive the manager; the game registers its component types into `types`
    // before the first load. A read still pending when the manager dies is dropped.
    SceneManager(Engine::World& world, const Engine::TypeRegistry& types, ResourceManager& resource,
                 EventBus& event);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Reads the scene file on a later frame, builds it into the World and publishes
    // LoadSceneSuccessEventArgs, or LoadSceneFailureEventArgs (error logged) with nothing of it left behind.
    // A scene already loaded, loading or unloading is refused with a warning (false).
    bool LoadScene(std::string_view sceneAssetName, int priority = 0, UserData userData = {});
    // Destroys the scene's objects; once they have left the World, a later Update publishes
    // UnloadSceneSuccessEventArgs. A scene still loading is unloaded by dropping its file when it arrives
    // (its load then fails). A scene neither loaded nor loading is refused with a warning (false).
    bool UnloadScene(std::string_view sceneAssetName, UserData userData = {});

    bool SceneIsLoading(std::string_view sceneAssetName) const;
    bool SceneIsLoaded(std::string_view sceneAssetName) const;
    bool SceneIsUnloading(std::string_view sceneAssetName) const;
    // The loaded scenes, in the order they were asked for.
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    // The World scene id of a scene loading, loaded or unloading; 0 when there is none.
    int GetSceneId(std::string_view sceneAssetName) const;

    // A live copy of a template ("ElementTemplates/Bolt", or a full asset path) under `parent` (none = a
    // root) at a world pose. sceneId: the scene the copy is unloaded with; 0 takes the parent's (a root then
    // belongs to no scene). None, with the error logged, when the template is missing or bad.
    Engine::SceneObject* Instantiate(std::string_view templateName, Engine::Transform* parent,
                                     Engine::Vec3 position, Engine::Quat rotation, int sceneId = 0);
    // The same without logging: none, with error naming the file, the JSON path and the fault.
    Engine::SceneObject* TryInstantiate(std::string_view templateName, Engine::Transform* parent,
                                        Engine::Vec3 position, Engine::Quat rotation, std::string& error,
                                        int sceneId = 0);

    // The asset path of a template name: "ElementTemplates/Bolt" is
    // "Assets/GameMain/ElementTemplates/Bolt.json"; a name that already starts with "Assets/" is a path.
    static std::string TemplateAssetPath(std::string_view templateName);

    // Once per frame: completes the unloads whose objects have all been freed.
    void Update();

private:
    enum class State { Loading, Loaded, Unloading };
    struct Scene {
        std::string AssetPath;
        State Now = State::Loading;
        int SceneId = 0;
        bool FilePending = false;  // the resource manager has not answered yet
        UserData LoadData;
        UserData UnloadData;
        std::chrono::steady_clock::time_point Requested;  // when LoadScene asked, for the debug log's timing
    };

    Scene* Find(std::string_view assetPath);
    const Scene* Find(std::string_view assetPath) const;
    Scene* FindById(int sceneId);
    void Forget(int sceneId);
    void OnFileRead(int sceneId, std::string_view bytes);
    void OnFileFailed(int sceneId, std::string_view message);
    bool Build(const std::string& assetPath, int sceneId, std::string_view bytes, std::string& error);
    void FinishCancelledLoad(Scene& scene);
    bool HasObjectsLeft(int sceneId) const;

    Engine::World& m_World;
    ResourceManager& m_Resource;
    EventBus& m_Event;
    Engine::SceneLoader m_Loader;
    std::vector<Scene> m_Scenes;
    int m_NextSceneId = 1;
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);  // watched by pending reads
};

}  // namespace Framework
