// The entity manager: shows entities (short-lived objects such as effects) by serial id from template assets,
// in named groups, and hides them again; a show completes on a later frame, through the resource manager or
// from the group's pool of hidden instances. Owned by the game's service registry; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Ref.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogic.h"
#include "framework/resource/UserData.h"

namespace Framework {

class EventBus;
class ResourceManager;
class SceneManager;

class EntityManager {
public:
    // Every reference must outlive the manager. Entities are built with the scene manager's loader, as roots
    // that belong to no scene, so they outlive every scene unload.
    EntityManager(SceneManager& scene, ResourceManager& resource, EventBus& event);
    // Destroys the entities it shows and keeps, without their OnHide; drops shows still loading.
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // Declares a group with its pool capacity. A group that exists is refused (false, with a warning).
    bool AddEntityGroup(std::string_view groupName, int poolCapacity = EntityGroup::DefaultPoolCapacity);
    bool HasEntityGroup(std::string_view groupName) const;
    const EntityGroup* GetEntityGroup(std::string_view groupName) const;

    // The next serial id for a show: -1, -2, -3, ... for the run of the program.
    int GenerateSerialId() { return --m_LastSerialId; }

    // Shows the template at entityAssetName ("Assets/GameMain/Entities/Effect/Smoke.json") as entity serialId
    // in groupName (created if new), on a later frame: its root's logic must be a T; it gets
    // OnShow(userData), then ShowEntitySuccessEventArgs is published, or ShowEntityFailureEventArgs (error
    // logged) and nothing stays. A serial id that is shown or loading, or an empty group name, is refused
    // (false, with a warning).
    template <class T = EntityLogic>
    bool ShowEntity(int serialId, std::string_view entityAssetName, std::string_view groupName,
                    int priority = 0, UserData userData = {}) {
        static_assert(std::is_base_of_v<EntityLogic, T>, "an entity's logic derives from EntityLogic");
        return Show(serialId, entityAssetName, groupName, priority, userData, &IsLogic<T>);
    }

    // A shown entity gets OnHide and goes to its group's pool (or is destroyed when the pool is full); one
    // still loading never appears. Either way HideEntityCompleteEventArgs is published. False, with a
    // warning, for an id that is neither shown nor loading.
    bool HideEntity(int serialId);
    void HideAllLoadedEntities();
    void HideAllLoadingEntities();

    bool IsLoadingEntity(int serialId) const;
    // Shown, until hidden, even when its object was destroyed from outside (hide it to free the id).
    bool HasEntity(int serialId) const;
    // The logic of a shown entity; none when it is not shown or its object is gone.
    EntityLogic* GetEntity(int serialId) const;
    int EntityCount() const { return static_cast<int>(m_Shown.size()); }

    // Once per frame: completes the shows served from a pool.
    void Update();

private:
    using LogicTest = bool (*)(const EntityLogic&);
    struct Loading {
        int SerialId = 0;
        std::uint64_t Ticket = 0;  // tells a late answer of the resource manager from a newer show of the id
        std::string AssetPath;
        EntityGroup* Group = nullptr;
        UserData Data;
        LogicTest Test = nullptr;
        int Priority = 0;
        Engine::Ref<EntityLogic> Reused;  // the instance taken from the pool
        bool FromPool = false;            // else the asset is being read
    };
    struct Shown {
        int SerialId = 0;
        Engine::Ref<EntityLogic> Logic;
        EntityGroup* Group = nullptr;
    };

    template <class T>
    static bool IsLogic(const EntityLogic& logic) {
        return dynamic_cast<const T*>(&logic) != nullptr;
    }

    bool Show(int serialId, std::string_view assetPath, std::string_view groupName, int priority,
              UserData userData, LogicTest test);
    EntityGroup* FindGroup(std::string_view groupName) const;
    EntityGroup& GetOrAddGroup(std::string_view groupName);
    void RequestAsset(const Loading& loading);
    void OnAssetRead(std::uint64_t ticket);
    void OnAssetFailed(std::uint64_t ticket, std::string_view message);
    bool TakeLoading(std::uint64_t ticket, Loading& out);
    void Finish(Loading& loading, Engine::SceneObject& root);
    void Fail(const Loading& loading, std::string_view message);
    void CancelLoading(size_t index);
    void HideShown(size_t index);
    void ForgetInstance(EntityLogic* logic);
    std::vector<Shown>::const_iterator FindShown(int serialId) const;

    SceneManager& m_Scene;
    ResourceManager& m_Resource;
    EventBus& m_Event;
    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    std::vector<Loading> m_Loading;
    std::vector<Shown> m_Shown;
    std::uint64_t m_LastTicket = 0;
    int m_LastSerialId = 0;
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);  // watched by pending reads
};

}  // namespace Framework
